/*
 * Asks the OpenGL driver what it is and what it can do, and gathers the answers in an Adapter.
 * DescribeAdapter works on a window that already exists; FindAdapter makes a tiny one just for the
 * questions and closes it on return, which the result survives because it holds copies.
 */
#include "platform/device/adapter.h"

#include <epoxy/gl.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/text.h"
#include "platform/window/native_window.h"

namespace platform {
namespace {

// For the drivers that do not say.
constexpr int kAssumedMemoryMiB = 256;

std::string GetText(GLenum name) {
  // Null when the query fails, which ends up as an empty string.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return ToGameText(text ? text : "").value_or("");
}

int GetInt(GLenum name) {
  // Stays 0 if OpenGL rejects the name.
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

bool IsSoftware(const std::string& name) {
  for (const char* known : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    // Part of the name is enough, in either case: "llvmpipe (LLVM 15.0.6, 256 bits)" counts.
    if (ToLower(name).find(known) != std::string::npos) return true;
  }
  return false;
}

// The driver's own number is the last dotted one, as in "4.5 (Core Profile) Mesa 22.3.6".
std::array<uint16_t, 4> ParseDriverVersion(std::string_view text) {
  // With no digit after a space, the number is read from the very start.
  size_t start = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i - 1] == ' ' && std::isdigit(static_cast<unsigned char>(text[i]))) start = i;
  }
  std::array<uint16_t, 4> version = {};
  const char* next = text.data() + start;
  const char* end = text.data() + text.size();
  for (uint16_t& part : version) {
    // "22.3.6" gives 22, 3, 6, and the fourth part stays 0. Text that is no number leaves its part
    // at 0 and ends the loop.
    next = std::from_chars(next, end, part).ptr;
    if (next == end || *next++ != '.') break;
  }
  return version;
}

}  // namespace

Adapter DescribeAdapter(NativeWindow& window) {
  // OpenGL answers for the current context, so this comes before the queries.
  window.MakeCurrent();
  Adapter adapter{.vendor = GetText(GL_VENDOR),
                  .name = GetText(GL_RENDERER),
                  .driverVersion = ParseDriverVersion(GetText(GL_VERSION)),
                  .maxTextureSize = GetInt(GL_MAX_TEXTURE_SIZE),
                  .maxCubeSize = GetInt(GL_MAX_CUBE_MAP_TEXTURE_SIZE),
                  .desktop = window.DesktopSize()};
  adapter.software = IsSoftware(adapter.name);
  // On the processor it nearly doubles the time of a frame.
  adapter.anisotropy = !adapter.software && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    // The extension counts in KiB: 8388608 becomes 8192 MiB.
    adapter.textureMemoryMiB = GetInt(GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX) / 1024;
  }
  if (adapter.textureMemoryMiB <= 0) adapter.textureMemoryMiB = kAssumedMemoryMiB;
  return adapter;
}

std::optional<Adapter> FindAdapter() {
  const std::unique_ptr<NativeWindow> window = NativeWindow::Create("", {1, 1});
  if (!window) return std::nullopt;
  return DescribeAdapter(*window);
}

}  // namespace platform

#include "platform/window/native_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr int kConnectTries = 10;
constexpr uint32_t kConnectPauseMs = 100;

// Adapters are listed before the window is made, and one complaint is enough.
std::nullptr_t ReportMissing(const std::string& line) {
  static std::string reported;
  if (line != reported) {
    WriteDebugOutput(line + '\n');
    WriteNotice(line + '\n');
  }
  reported = line;
  return nullptr;
}

bool StartVideo() {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Left to choose, SDL would settle for a display that nobody can see.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                          SDL_HINT_DEFAULT);
  // An X server that has just lost its last client, such as the adapter probe, turns others away while it resets.
  for (int triesLeft = SDL_getenv("DISPLAY") ? kConnectTries : 1; triesLeft > 0; --triesLeft) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (triesLeft > 1) SDL_Delay(kConnectPauseMs);
  }
  return false;
}

// Mesa's driver would be unloaded with its last window, which loses memory that it still holds and makes the next
// window wait for it to load again.
void KeepDriverLoaded() {
  using Names = std::vector<std::string>;
  Names libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* names) {
        static_cast<Names*>(names)->emplace_back(library->dlpi_name);
        return 0;
      },
      &libraries);
  for (const std::string& name : libraries) {
    if (name.ends_with("_dri.so")) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  }
}

}  // namespace

void UseOffscreenDisplay() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

std::unique_ptr<NativeWindow> NativeWindow::Create(std::string_view title, Size size) {
  if (!StartVideo()) return ReportMissing("No display: the game needs an X11 or Wayland desktop.");
  std::unique_ptr<NativeWindow> native(new NativeWindow);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  // The window only ever receives finished pictures.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  native->window_.reset(SDL_CreateWindow(ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         size.width, size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  if (native->window_) native->context_.reset(SDL_GL_CreateContext(native->Handle()));
  if (!native->context_) return ReportMissing(std::string("No OpenGL 3.3: ") + SDL_GetError());
  KeepDriverLoaded();
  return native;
}

NativeWindow::NativeWindow() : window_(nullptr, SDL_DestroyWindow), context_(nullptr, SDL_GL_DeleteContext) {}

NativeWindow::~NativeWindow() {
  context_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size NativeWindow::WindowSize() const {
  Size size;
  SDL_GetWindowSize(Handle(), &size.width, &size.height);
  return size;
}

Size NativeWindow::DrawableSize() const {
  Size size;
  SDL_GL_GetDrawableSize(Handle(), &size.width, &size.height);
  return size;
}

Size NativeWindow::DesktopSize() const {
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Handle()), &mode);
  return {mode.w, mode.h};
}

void NativeWindow::MakeCurrent() { SDL_GL_MakeCurrent(Handle(), context_.get()); }

void NativeWindow::SetVerticalSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void NativeWindow::Swap() { SDL_GL_SwapWindow(Handle()); }

}  // namespace platform

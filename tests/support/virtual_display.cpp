/*
 * Runs an Xvfb process for the lifetime of the object and points DISPLAY at it. The constructor
 * forks the server and waits on a pipe until it reports its display number, so clients can connect
 * as soon as construction ends. Send drives that display through xdotool, and Screen decodes the
 * dump the server keeps in the scratch folder. Stop ends the process before removing that folder.
 */
#include "tests/support/virtual_display.h"

#include <arpa/inet.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/bytes.h"
#include "platform/files.h"

namespace {

// The server keeps its screen in a window-dump file: big-endian header words, a colour map, and the pixels.
enum DumpWord { kHeaderSize = 0, kWidth = 4, kHeight = 5, kColorCount = 19, kDumpWordCount };
constexpr int64_t kColorEntrySize = 12;

std::string ReadLine(int descriptor) {
  std::string line;
  for (char character = 0; read(descriptor, &character, 1) == 1 && character != '\n';) line += character;
  return line;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, int number)
    : folder_(std::filesystem::temp_directory_path() / "brevanor-display-XXXXXX") {
  int channel[2];
  if (!mkdtemp(folder_.data()) || pipe(channel) != 0) throw std::runtime_error("cannot prepare a display");
  const std::string numberTo = std::to_string(channel[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // With a number given, the server still writes it to the channel once it listens.
  const std::string asked = ":" + std::to_string(number);
  std::vector<const char*> arguments = {"Xvfb"};
  if (number != kAnyNumber) arguments.push_back(asked.c_str());
  for (const char* argument : {"-displayfd", numberTo.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
                               folder_.c_str(), "-noreset", "-nocursor", "-nolisten", "tcp"}) {
    arguments.push_back(argument);
  }
  // execvp needs a null pointer to end the list. The list holds bare pointers, so the strings
  // above must outlive the fork.
  arguments.push_back(nullptr);
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execvp("Xvfb", const_cast<char* const*>(arguments.data()));
    // Reached only if execvp fails. _exit skips the exit handlers and stream buffers inherited
    // from the parent.
    _exit(1);
  }
  // With the parent's writing end closed, a server that dies early gives end of file here instead
  // of blocking the read forever.
  close(channel[1]);
  const std::string given = ReadLine(channel[0]);
  close(channel[0]);
  if (given.empty()) {
    // The destructor does not run when a constructor throws, so the clean-up is called by hand.
    Stop();
    throw std::runtime_error("Xvfb did not start");
  }
  name_ = ":" + given;
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

VirtualDisplay::~VirtualDisplay() {
  unsetenv("DISPLAY");
  Stop();
}

void VirtualDisplay::Stop() {
  // After a failed fork this is -1, and kill with -1 would signal every process it may reach.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool VirtualDisplay::Send(const std::string& input) const {
  return std::system(("DISPLAY=" + name_ + " xdotool " + input).c_str()) == 0;
}

Picture VirtualDisplay::Screen() const {
  const Bytes dump = platform::ReadFile(folder_ + "/Xvfb_screen0").value_or(Bytes());
  auto header = ByteReader(dump).Read<std::array<uint32_t, kDumpWordCount>>();
  for (uint32_t& word : header) word = ntohl(word);

  Picture screen(static_cast<int>(header[kWidth]), static_cast<int>(header[kHeight]));
  ByteReader reader(dump);
  // The pixels start after the header, whose length is its own first word, and the colour map: 256
  // entries take 3072 bytes.
  reader.Skip(header[kHeaderSize] + header[kColorCount] * kColorEntrySize);
  for (uint32_t& pixel : screen.pixels) pixel = reader.Read<uint32_t>() | 0xFF000000;
  return screen;
}

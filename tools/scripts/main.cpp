// build_scripts <scripts folder>: installs the scripts in the working directory.

#include "core/log.h"
#include "platform/text.h"
#include "tools/scripts/script_installer.h"

namespace {

// Passes on errors and warnings, without the compiler's account of its progress.
class ComplaintsOnly final : public LogSink {
  void Log(std::string_view text) override {
    if (!text.starts_with("compiling ") && !text.starts_with("*** Compiling ok")) platform::WriteDebugOutput(text);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ComplaintsOnly sink;
  SetLogLevel(kLogEverything);
  SetLogSink(&sink);
  const bool installed = argc == 2 && InstallScripts(argv[1]);
  SetLogSink(nullptr);
  return installed ? 0 : 1;
}

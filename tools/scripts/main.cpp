// build_scripts <scripts folder>: installs the scripts in the working directory.

#include "core/log.h"
#include "tools/scripts/script_installer.h"

int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  return argc == 2 && InstallScripts(argv[1]) ? 0 : 1;
}

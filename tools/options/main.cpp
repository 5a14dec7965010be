// build_options <built Local.zdb> <installed Local.zdb>: brings an installation's options database up to date.

#include "core/log.h"
#include "tools/options/options_update.h"

int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  return argc == 3 && UpdateOptions(argv[1], argv[2]) ? 0 : 1;
}

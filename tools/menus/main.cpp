#include "core/bytes.h"
#include "core/log.h"
#include "platform/files.h"
#include "tools/menus/menu_kit.h"

// Writes the menus' fonts and pictures below the working directory.
int main() {
  SetLogLevel(kLogEverything);
  for (int screenWidth : {640, 800, 1024, 1280, 1600}) {
    if (!WriteMenuKit(screenWidth)) return 1;
  }
  platform::CreateDirectory("scripts");
  return WriteSharedPictures() && platform::WriteFile("scripts/menu_ids.znd", AsBytes(MenuScriptConstants())) ? 0 : 1;
}

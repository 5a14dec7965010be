#pragma once

#include <string>

#include "gui/gui_system_win32.h"
#include "sprites/menu_engine.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/script_fixture.h"
#include "tests/support/test_device.h"

// The sprite engine and the GUI on a real device, with two kits for scripts to load.
//
// "menu.msh" has the materials "font", 128 x 128 with a glyph of 8 x 8 for every character, and "shapes", 32 x 32,
// whose area 0 is white and whose area 1 is a square of 16 with a red, a green, a blue and a yellow quarter in reading
// order. "meshes.msh" has "slab", 100 x 50 x 2 and red, green and blue in its three levels, and "cube", lit, of
// side 20.
class TestMenus {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int kGlyphSize = 8;

  // A script whose exported function "Start" sets up `menuKit`, `meshKit`, `font`, `shapes` and `root`, and goes on
  // with `steps`. Put(sprite, x, y, width, height) mounts a Container; Saying and Showing give a sprite its text or
  // area.
  static std::string Script(const std::string& steps, const std::string& declarations = "");
  // Whether a glyph is white there; elsewhere it is clear. No glyph looks like another, or like itself shifted.
  static bool IsInk(char character, int x, int y);

  explicit TestMenus(const std::string& script, MenuSettings settings = {});

  // Gives the number of sprites that were rebuilt.
  int Update();
  // Updates, draws and reads the picture back.
  void Frame();
  const DisplayList& FrameList() const { return frame_; }

  ScriptFixture scripts;
  ScratchDirectory folder;
  TestDevice device{kWidth, kHeight};
  MenuEngine engine;
  Gui_CSystemWin32 gui;

 private:
  DisplayList frame_;
};

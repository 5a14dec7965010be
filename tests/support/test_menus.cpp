/*
 * Generates a material kit and a mesh kit in the working directory, then starts the engine and the
 * GUI on a script that loads both. Script wraps a test's own steps in the common set-up, and its
 * file names, material names and map sizes have to match what the kit writers produce. IsInk
 * defines the font's pixels, so a test can work out what a drawn character should look like.
 */
#include "tests/support/test_menus.h"

#include <functional>

#include "graphics/pictures/tga_writer.h"
#include "tools/mesh/kit_sheet.h"
#include "tools/mesh/scene_writer.h"

namespace {

constexpr int kGlyphsInRow = 16;
// The script gives the font's map size as 128, which takes a glyph size of 8.
constexpr int kFontSize = kGlyphsInRow * TestMenus::kGlyphSize;
constexpr int kShapesSize = 32;

void WriteSquarePicture(const std::string& name, int size, const std::function<uint32_t(int x, int y)>& colorAt) {
  Picture picture(size, size);
  for (int y = 0; y < size; ++y) {
    // colorAt counts y from the top, while row 0 of the picture is its bottom, so y = 0 goes to
    // row size - 1.
    for (int x = 0; x < size; ++x) picture.At(x, size - 1 - y) = colorAt(x, y);
  }
  if (!WriteTga(name, picture)) throw std::runtime_error("cannot write " + name);
}

void Write(SceneBuilder& builder, const std::string& name) {
  if (!WriteScene(builder.Scene(), name)) throw std::runtime_error("cannot write " + name);
}

void WriteMaterialKit() {
  constexpr int kGlyph = TestMenus::kGlyphSize;
  WriteSquarePicture("font.tga", kFontSize, [](int x, int y) {
    // The cell in row 4, column 1 is 4 * 16 + 1 = 65, the letter A. Ink and background are both
    // white and differ only in alpha.
    const auto character = static_cast<char>(y / kGlyph * kGlyphsInRow + x / kGlyph);
    return TestMenus::IsInk(character, x % kGlyph, y % kGlyph) ? 0xFFFFFFFF : 0x00FFFFFF;
  });
  WriteSquarePicture("shapes.tga", kShapesSize, [](int x, int y) {
    constexpr uint32_t kQuarters[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    // Everything outside the lower right quarter is white. Within it, x = 24, y = 16 gives index
    // 1, and x = 16, y = 24 gives index 2.
    return x >= 16 && y >= 16 ? kQuarters[(y >= 24) * 2 + (x >= 24)] : 0xFFFFFFFF;
  });

  KitSheet font = {"font", "font.tga", kFontSize, kFontSize};
  // Areas are added in the order of the character codes, so the area's index is the code itself.
  for (int i = 0; i < 256; ++i)
    font.areas.push_back({i % kGlyphsInRow * kGlyph, i / kGlyphsInRow * kGlyph, kGlyph, kGlyph});
  SceneBuilder builder;
  AddKitSheet(builder, font);
  // Area 0 lies wholly in the white part, and area 1 covers exactly the four coloured squares.
  AddKitSheet(builder, {"shapes", "shapes.tga", kShapesSize, kShapesSize, {{4, 4, 8, 8}, {16, 16, 16, 16}}});
  Write(builder, "menu.msh");
}

void WriteMeshKit() {
  SceneBuilder builder;
  builder.AddSun({1, -2, 3}, {0.7f, 0.7f, 0.7f}, {0.3f, 0.3f, 0.3f});
  const int painted = builder.AddMaterial({.name = "painted", .lit = false});
  std::vector<Model> levels;
  // The levels differ only in colour, so a drawn pixel shows which of them was chosen.
  for (uint32_t color : {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}) {
    levels.push_back({{painted, BoxShape({0, 0, -1}, {100, 50, 1}).Paint(color)}});
  }
  builder.AddObjectWithLevels("slab", levels, {7, 8, 9});
  builder.AddObject("cube", {{builder.AddMaterial({.name = "lit"}), BoxShape({-10, -10, -10}, {10, 10, 10})}});
  Write(builder, "meshes.msh");
}

}  // namespace

// The declarations go to file level, after the helpers, and can use them. The steps go to the end
// of Start, when the kits are loaded and root exists.
std::string TestMenus::Script(const std::string& steps, const std::string& declarations) {
  return R"(
    include "scripts/natives/graphics.znd"
    include "scripts/natives/gui.znd"
    var Gfx_Kit menuKit, meshKit;
    var Gfx_Material font, shapes;
    var Gui_Component root;
    interface Passive {}
    func Gui_Component Put(Gfx_Sprite sprite, f32x x, f32x y, f32x width, f32x height) {
      var Gui_Component container;
      container = NewContainer(Passive);
      AttachSprite(container, sprite);
      MountComponent(root, container);
      MoveTo(container, x, y);
      StretchTo(container, width, height);
      return container;
    }
    func Gfx_Sprite Saying(Gfx_Sprite sprite, szx text) { SetText(sprite, text); return sprite; }
    func Gfx_Sprite Showing(Gfx_Sprite sprite, i32x area) { SetArea(sprite, area); return sprite; }
    )" + declarations +
         R"(
    export func void Start() {
      menuKit = LoadMaterialKit("menu.msh");
      meshKit = LoadMeshKit("meshes.msh");
      LoadKit(menuKit);
      font = FindMaterial(menuKit, "font");
      SetMapSize(font, 128, 128);
      shapes = FindMaterial(menuKit, "shapes");
      SetMapSize(shapes, 32, 32);
      SetDefaultShadingMode(kShadeModulate, kShadeModulate);
      root = NewObject(Passive);
      ManagerComponent(root);
    )" + steps +
         "}\n";
}

bool TestMenus::IsInk(char character, int x, int y) {
  // Numbers each pixel of the font: with a glyph size of 8, x = 1, y = 0 of the letter A is (65 *
  // 8 + 0) * 8 + 1 = 4161. The cast keeps codes from 128 up positive.
  const uint32_t cell = (static_cast<uint8_t>(character) * kGlyphSize + y) * kGlyphSize + x;
  // Codes 0 to 13 are blank. For the others the top bit of a wrapping 32-bit product decides,
  // which looks scattered but is the same on each call. Where char is signed, codes from 128 up
  // are negative, hence the second test.
  return character > '\r' || character < 0 ? (cell * cell * 2654435761u) >> 31 : false;
}

TestMenus::TestMenus(const std::string& script, MenuSettings settings) : scripts(script) {
  WriteMaterialKit();
  WriteMeshKit();
  // Replaces the viewport of the settings passed in, so the size is the same for each test.
  settings.viewport = {.width = kWidth, .height = kHeight};
  engine.CreateNatives(scripts.Parser());
  engine.Init(device.Renderer(), settings);
  gui.Start(scripts.Parser(), &engine, &device.Window());
  // The handler captures this object's address, so the object must not move while the window can
  // still deliver messages.
  device.Window().SetProcedure([this](const platform::Message& message) { gui.TranslateWindowMessage(message); });
  // Put together once and run by each call of Frame, with the engine's list ahead of the GUI's.
  frame_ = {engine.GetFrameList().Run(), {DisplayCommand::RunList, gui.GetDisplayList()}};
}

int TestMenus::Update() {
  // The GUI goes first, so the engine's update already sees what the GUI changed.
  gui.Update();
  return engine.Update();
}

void TestMenus::Frame() {
  Update();
  device.DrawFrame(frame_);
}

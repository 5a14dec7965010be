/*
 * Paints the menus' sheets for one screen width, the pictures shared by all widths, and the script
 * constants that number the sheets' areas. WriteMenuKit derives a scale from the width, fills one
 * SheetPacker after another, and lets each save its picture and enter itself in the same
 * SceneBuilder, whose scene is written at the end. MenuScriptConstants paints nothing: it counts
 * areas in the order in which the packers are filled, so a change to one order needs the same
 * change to the other.
 */
#include "tools/menus/menu_kit.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "tools/menus/artwork.h"
#include "tools/menus/icons.h"
#include "tools/menus/palette.h"
#include "tools/menus/sheet_packer.h"
#include "tools/menus/silks.h"
#include "tools/mesh/scene_writer.h"

namespace {

using platform::FontWeight;

// A float, so that 640 gives a scale of 0.8 and not 0.
constexpr float kLayoutWidth = 800;
constexpr float kCornerRadius = 6;
// Room to either side of a glyph's advance, for what overhangs it.
constexpr int kGlyphMargin = 2;

// Sizes are in the layout's units.
struct FontStyle {
  const char* name;
  const char* family;
  FontWeight weight;
  // Scaled and then rounded to whole pixels, so close sizes can meet: at 640, both 13.6 and 14
  // come to 11.
  float size;
};

constexpr char kTextFamily[] = "DejaVu Sans Condensed";
constexpr FontStyle kFonts[] = {
    {"small", kTextFamily, FontWeight::Normal, 12},    {"small_bold", kTextFamily, FontWeight::Bold, 12},
    {"body", kTextFamily, FontWeight::Normal, 14},     {"bold", kTextFamily, FontWeight::Bold, 13.6f},
    {"heading", kDisplayFamily, FontWeight::Bold, 16}, {"title", kDisplayFamily, FontWeight::Bold, 24},
    {"huge", kDisplayFamily, FontWeight::Bold, 42}};

// The sides of the square pictures, in the layout's units. At 1600 the scale is 2, so the large
// silks are 256 pixels wide.
struct SheetSize {
  const char* suffix;
  float icons;
  float silks;
};

constexpr SheetSize kSizes[] = {{"_small", 16, 22}, {"_medium", 24, 48}, {"_large", 48, 128}};

// Pictures that are used whole. The video and the course's map are loaded into theirs.
struct SharedPicture {
  const char* name;
  int width;
  int height;
  MshMaterialType type;
  // Called only by WriteSharedPictures. WriteMenuKit enters just the name, size and type in each
  // kit.
  Canvas (*paint)(int width, int height);
};

// Fades toward its sides, so that a graph's line is smooth.
Canvas PaintLine(int width, int height) {
  Canvas line(width, height);
  // Of the four rows, the first and last stay clear and the middle two are white.
  line.Fill(Path::Rectangle(0, 1, width, height - 2), kWhite);
  return line;
}

Canvas PaintBlank(int width, int height) { return {width, height, kDarkGreen}; }
Canvas PaintClear(int width, int height) { return {width, height}; }

constexpr SharedPicture kShared[] = {{"painting", 1600, 1200, MshMaterialType::Opaque, PaintRaceDay},
                                     {"backdrop", 800, 600, MshMaterialType::Opaque, PaintBackdrop},
                                     {"video", 1024, 768, MshMaterialType::Opaque, PaintBlank},
                                     {"minimap", 256, 256, MshMaterialType::AlphaBlend, PaintClear},
                                     {"cursor", 64, 64, MshMaterialType::AlphaBlend, PaintCursor},
                                     {"line", 4, 4, MshMaterialType::AlphaBlend, PaintLine}};

// Has no screen width in it, so all the kits point to the same file. Both the kits and the saving
// take the path from here.
std::string FileOf(const SharedPicture& picture) { return std::string("Menus/") + picture.name + ".tga"; }

// Every character's area has the number of its code.
SheetPacker PackGlyphs(platform::Font& font) {
  SheetPacker sheet;
  // Starts at 1 because the packer keeps area 0 for its blank pixel.
  for (int code = 1; code < 256; ++code) {
    // Control characters become an empty text but still get a cell, as leaving them out would
    // shift the number of each later character.
    const std::string character(code < ' ' ? 0 : 1, static_cast<char>(code));
    // A pixel more above, for the accents of capitals.
    Canvas cell(RoundToInt(TextWidth(font, character)) + 2 * kGlyphMargin, font.Ascent() + font.Descent() + 1);
    cell.Write(font, character, {kGlyphMargin, font.Ascent() + 1.0f}, kWhite);
    sheet.Add(cell);
  }
  return sheet;
}

// A plain fill, the four corners of a plate, and those of a thin and a thick outline.
SheetPacker PackShapes(float scale) {
  const int radius = RoundToInt(kCornerRadius * scale), hairline = std::max(1, ToInt(scale));
  // Always even, so the quarters are equal. At a scale of 1 the radius is 6 and the side 16: a
  // quarter of 8 pixels holds one clear pixel, the curve's 6 and one straight pixel. The inset of
  // 1 then leaves just the curve.
  const int side = 2 * radius + 4;
  Canvas plate(side, side);
  plate.Fill(Path::Rectangle(1, 1, side - 2, side - 2, radius), kWhite);
  const auto outline = [&](int thickness) {
    const int inner = side - 2 - 2 * thickness;
    Canvas hollow = plate;
    // The radius shrinks with the thickness, which keeps both curves on the same centre and the
    // line equally thick round the corner.
    hollow.Erase(Path::Rectangle(1 + thickness, 1 + thickness, inner, inner, radius - thickness));
    return hollow;
  };

  SheetPacker sheet;
  // The inset leaves an area of 4 by 4 with white all round it, so stretching it brings in no
  // clear pixels.
  sheet.Add(Canvas(8, 8, kWhite), 2);
  for (const Canvas& whole : {plate, outline(hairline), outline(2 * hairline)}) {
    // Upper left, upper right, lower left, lower right: the scripts count on from the first
    // corner's number in this order.
    for (int y : {0, side / 2}) {
      for (int x : {0, side / 2}) sheet.Add(whole.Cropped(x, y, side / 2, side / 2), 1);
    }
  }
  return sheet;
}

bool WriteFonts(SceneBuilder& kit, const std::string& folder, float scale) {
  for (const FontStyle& style : kFonts) {
    const auto font = platform::Font::Open(style.family, RoundToInt(style.size * scale), style.weight);
    if (!font) LogPrintf("Cannot open the font %s\n", style.family);
    if (!font || !PackGlyphs(*font).Write(kit, folder, style.name)) return false;
  }
  return true;
}

bool WriteIconsAndSilks(SceneBuilder& kit, const std::string& folder, float scale) {
  for (const SheetSize& size : kSizes) {
    // New packers for each size start the numbering over, so one constant fits the small, medium
    // and large sheets.
    SheetPacker icons, silks;
    for (const Icon& icon : AllIcons()) icons.Add(PaintIcon(icon, RoundToInt(size.icons * scale)));
    for (const Canvas& layer : PaintSilksLayers(RoundToInt(size.silks * scale))) silks.Add(layer);
    if (!icons.Write(kit, folder, std::string("icons") + size.suffix)) return false;
    if (!silks.Write(kit, folder, std::string("silks") + size.suffix)) return false;
  }
  return true;
}

}  // namespace

bool WriteMenuKit(int screenWidth) {
  const float scale = screenWidth / kLayoutWidth;
  const std::string folder = "Menus/" + std::to_string(screenWidth);
  SceneBuilder kit;
  for (const SharedPicture& picture : kShared) {
    // Area 0 is the single pixel and area 1 the whole picture, numbered as on a packed sheet.
    AddKitSheet(kit, {picture.name,
                      FileOf(picture),
                      picture.width,
                      picture.height,
                      {{0, 0, 1, 1}, {0, 0, picture.width, picture.height}},
                      picture.type});
  }
  SheetPacker logo;
  logo.Add(PaintLogo(RoundToInt(kLogoWidth * scale)));
  // Stops at the first failure, so kit.msh is written only once all the packed sheets are saved
  // and entered.
  return logo.Write(kit, folder, "logo") && PackShapes(scale).Write(kit, folder, "shapes") &&
         WriteFonts(kit, folder, scale) && WriteIconsAndSilks(kit, folder, scale) &&
         WriteScene(kit.Scene(), folder + "/kit.msh");
}

bool WriteSharedPictures() {
  for (const SharedPicture& picture : kShared) {
    if (!picture.paint(picture.width, picture.height).Save(FileOf(picture))) return false;
  }
  return Canvas(8, 8, 0xFF808080).Save("null.tga");
}

std::string MenuScriptConstants() {
  std::string script = "// Made by the content builder from tools/menus.\n";
  const auto add = [&](const std::string& name, int value) {
    script += "var i32x k" + name + " = " + std::to_string(value) + ";\n";
  };
  int area = 0;
  // Names the first area of a group and then steps over the group. For the shapes this gives 1 for
  // the fill, then 2, 6 and 10 for the three sets of four corners.
  const auto addAreas = [&](const std::string& name, int count) {
    add(name, area + 1);
    area += count;
  };
  add("GlyphMargin", kGlyphMargin);
  add("JacketPatterns", kJacketPatterns);
  add("SleevePatterns", kSleevePatterns);
  add("CapPatterns", kCapPatterns);
  for (const Icon& icon : AllIcons()) addAreas(std::string("Icon") + icon.name, 1);
  // Each sheet numbers its areas afresh.
  area = 0;
  addAreas("ShapeFill", 1);
  addAreas("ShapeCorners", 4);
  addAreas("ShapeOutlineCorners", 4);
  addAreas("ShapeRingCorners", 4);
  area = 0;
  addAreas("SilksHalo", 1);
  addAreas("SilksShading", 1);
  addAreas("SilksJacket", kJacketPatterns);
  addAreas("SilksSleeves", kSleevePatterns);
  addAreas("SilksCap", kCapPatterns);
  return script;
}

/*
 * Finds a system font through fontconfig and renders single characters with FreeType. Open looks
 * up the file, loads it at one pixel size and gives the library and face to a Font, which owns
 * both. Rasterize renders into the face's one glyph slot and copies the result out, so a Glyph
 * outlasts the next call.
 */
#include "platform/glyphs/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <utility>

#include "platform/c_pointer.h"
#include "platform/text.h"

namespace platform {
namespace {

// FreeType counts these metrics in 64ths of a pixel: 832 is 13 pixels.
constexpr int kSubpixels = 64;

std::string FindFontFile(std::string_view family, FontWeight weight) {
  const CPointer<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  const CPointer<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
  if (!config || !wanted) return "";
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(ToUtf8(family).c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects the configuration's rules and then the defaults to be applied to the
  // pattern beforehand.
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result{};
  const CPointer<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
  // The path belongs to the matched pattern, so it is copied before that is destroyed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

// Members are destroyed in reverse order, so the face goes before the library it came from.
struct Font::Face {
  CPointer<FT_LibraryRec_, FT_Done_FreeType> library;
  CPointer<FT_FaceRec, FT_Done_Face> face;
};

std::unique_ptr<Font> Font::Open(std::string_view family, int pixelSize, FontWeight weight) {
  auto opened = std::make_unique<Face>();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  opened->library.reset(library);

  FT_Face face = nullptr;
  // When no font was found the path is empty, and the open fails here.
  if (FT_New_Face(library, FindFontFile(family, weight).c_str(), 0, &face) != 0) return nullptr;
  opened->face.reset(face);
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(opened)));
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}

Font::~Font() = default;

int Font::Ascent() const { return static_cast<int>(face_->face->size->metrics.ascender / kSubpixels); }

// FreeType's descender is negative below the baseline: -256 gives 4.
int Font::Descent() const { return static_cast<int>(-face_->face->size->metrics.descender / kSubpixels); }

Glyph Font::Rasterize(char gameCharacter) {
  FT_Face face = face_->face.get();
  const FT_UInt index = FT_Get_Char_Index(face, ToCodePoint(gameCharacter));
  // Index 0 is the font's missing-glyph picture. An embedded bitmap could have one bit per pixel,
  // which the copy below would misread.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return {};

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph glyph{.width = static_cast<int>(bitmap.width),
              .height = static_cast<int>(bitmap.rows),
              .left = face->glyph->bitmap_left,
              .top = face->glyph->bitmap_top,
              .advance = static_cast<float>(face->glyph->advance.x) / kSubpixels};
  for (int y = 0; y < glyph.height; ++y) {
    // Rows may be padded, so they are pitch bytes apart but only width bytes are copied.
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    glyph.coverage.insert(glyph.coverage.end(), row, row + glyph.width);
  }
  return glyph;
}

}  // namespace platform

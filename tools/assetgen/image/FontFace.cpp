/*
 * Opens one font file through FreeType and turns single glyphs into pixel buffers: outline glyphs,
 * found by code point, become 8-bit coverage, and colour glyphs, found by glyph index, become
 * RGBA. Both paths load into the face's one glyph slot and copy the pixels out before returning,
 * so a result stays valid after the next load. Both also select a size on the shared face first,
 * so neither depends on the size the other left behind.
 */
#include "image/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "common/Generator.h"

namespace assetgen {

FontFace::FontFace(const std::filesystem::path& file, int faceIndex) : file_(file) {
  if (FT_Init_FreeType(&library_) != 0) throw AssetError("FreeType failed to start for " + file.string());
  if (FT_New_Face(library_, file.c_str(), faceIndex, &face_) != 0) {
    // The destructor does not run when a constructor throws, so the library has to be released
    // here.
    FT_Done_FreeType(library_);
    throw AssetError("cannot open font " + file.string());
  }
}

FontFace::~FontFace() {
  // The face belongs to the library, whose release would destroy it too, so the face goes first.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

GlyphBitmap FontFace::RenderCodepoint(char32_t codepoint, int pixelSize) {
  const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(codepoint));
  if (index == 0) throw AssetError(file_.string() + " has no glyph for U+" + std::to_string(unsigned(codepoint)));
  // A width of 0 means "same as the height".
  FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    throw AssetError(file_.string() + ": cannot render glyph " + std::to_string(index));
  }
  const FT_GlyphSlot slot = face_->glyph;
  GlyphBitmap glyph;
  glyph.width = int(slot->bitmap.width);
  glyph.height = int(slot->bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // The advance is in 1/64 pixel; the shift drops the fraction, so 1300 becomes 20.
  glyph.advance = int(slot->advance.x >> 6);
  glyph.coverage.resize(std::size_t(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    // Rows lie `pitch` bytes apart, which can differ from the width, so they are copied one by
    // one.
    const unsigned char* row = slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch;
    std::copy(row, row + glyph.width, glyph.coverage.begin() + std::ptrdiff_t(y) * glyph.width);
  }
  return glyph;
}

Image FontFace::RenderColourGlyph(unsigned glyphIndex) {
  if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0) {
    throw AssetError(file_.string() + " has no fixed size for colour glyphs");
  }
  // FT_LOAD_COLOR is only a request: a glyph without colour data still loads in another pixel
  // mode, hence the second test.
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_COLOR) != 0 || face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    throw AssetError(file_.string() + ": glyph " + std::to_string(glyphIndex) + " is no colour bitmap");
  }
  const FT_Bitmap& bitmap = face_->glyph->bitmap;
  Image image(int(bitmap.width), int(bitmap.rows), 4);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      // FreeType gives premultiplied BGRA; PNG wants straight RGBA.
      const unsigned char* bgra = row + 4 * x;
      std::uint8_t* rgba = image.At(x, y);
      const int alpha = bgra[3];
      for (int c = 0; c < 3; ++c) {
        // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. The index 2 - c swaps blue and red, and alpha 0 is handled apart to avoid
        // dividing by zero.
        rgba[c] = alpha == 0 ? 0 : std::uint8_t(std::min(255, (bgra[2 - c] * 255 + alpha / 2) / alpha));
      }
      rgba[3] = std::uint8_t(alpha);
    }
  }
  return image;
}

}  // namespace assetgen

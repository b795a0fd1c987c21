/*
 * Maps a font file and opens it twice, in FreeType for metrics, glyph lookup and bitmaps, and in
 * HarfBuzz for shaping. Both read the bytes held by data_, which must outlive both handles.
 * Rasterize works through the FreeType face's own size, transform and glyph slot, so calls on one
 * face must not overlap.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include "platform/storage/FileIo.h"

namespace engine {
namespace {

FT_Library FreeTypeLibrary() {
  // One FreeType instance for the process: it holds no state of ours, only the module list.
  static FT_Library library = [] {
    FT_Library created = nullptr;
    FT_Init_FreeType(&created);
    return created;
  }();
  return library;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
  // Mapped, not read: both libraries read the font in place, and of a large fallback face
  // (CJK) only the pages of the glyphs in use are ever loaded.
  auto mapped = MappedFile::Open(file, &error);
  if (!mapped) return nullptr;
  std::unique_ptr<FontFace> font(new FontFace());
  font->name_ = file.stem().string();
  // Moved into the object before the span is taken, so the libraries get the address of the
  // mapping that stays.
  font->data_ = std::move(*mapped);
  const std::span<const std::uint8_t> bytes = font->data_.bytes();
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(FreeTypeLibrary(), bytes.data(), FT_Long(bytes.size()), 0, &face) != 0) {
    error = "not a font: " + file.string();
    return nullptr;
  }
  font->ftFace_ = face;
  font->unitsPerEm_ = face->units_per_EM ? face->units_per_EM : 1000;
  font->ascender_ = face->ascender;
  font->descender_ = face->descender;
  // FreeType's height is the distance between baselines: with height 1200, ascender 900 and
  // descender -200 the gap is 1200 - 900 - 200 = 100.
  font->lineGap_ = face->height - face->ascender + face->descender;

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), unsigned(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, 0);
  // HarfBuzz counts references: the face keeps the blob and the font keeps the face, so hbFont is
  // the one handle left to release.
  hb_blob_destroy(blob);
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  hb_ot_font_set_funcs(hbFont);
  hb_font_set_scale(hbFont, font->unitsPerEm_, font->unitsPerEm_);
  font->hbFont_ = hbFont;
  return font;
}

// Members are destroyed after this body, so both handles close while their bytes are still mapped.
// Either may be null when Load gave up early.
FontFace::~FontFace() {
  if (hbFont_) hb_font_destroy(static_cast<hb_font_t*>(hbFont_));
  if (ftFace_) FT_Done_Face(Face(ftFace_));
}

bool FontFace::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(Face(ftFace_), codepoint) != 0; }

GlyphBitmap FontFace::Rasterize(std::uint32_t glyphIndex, int pixelSize, GlyphStyle style) const {
  FT_Face face = Face(ftFace_);
  GlyphBitmap bitmap;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
  // In 16.16 fixed point 0x3800 is 0.21875, so a point 16 pixels above the baseline moves 3.5
  // pixels right.
  FT_Matrix shear{0x10000, style.italic ? 0x3800 : 0, 0, 0x10000};  // about 12 degrees
  FT_Set_Transform(face, &shear, nullptr);
  const bool loaded = FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0;
  // Cleared even when loading failed, as the transform belongs to the face and not to this call.
  FT_Set_Transform(face, nullptr, nullptr);
  if (!loaded) return bitmap;
  FT_GlyphSlot slot = face->glyph;
  if (style.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // At 32 pixels the strength is 64 units, one whole pixel.
    FT_Outline_Embolden(&slot->outline, FT_Pos(pixelSize) * 2);  // 1/32 em in 26.6 units
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& source = slot->bitmap;
  bitmap.width = int(source.width);
  bitmap.height = int(source.rows);
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  bitmap.coverage.resize(std::size_t(bitmap.width) * std::size_t(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    // Source rows are pitch bytes apart, which can differ from the width, so each is copied alone
    // and coverage has no gaps.
    const unsigned char* row = source.buffer + std::ptrdiff_t(y) * source.pitch;
    std::copy(row, row + bitmap.width, bitmap.coverage.begin() + std::ptrdiff_t(y) * bitmap.width);
  }
  return bitmap;
}

}  // namespace engine

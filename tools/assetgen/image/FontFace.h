#pragma once
// A FreeType face for drawing glyphs into generated images: outline glyphs as
// coverage bitmaps (icons, labels) and colour bitmap glyphs (emoji flags).
// Each face owns its own FreeType library, so faces may live on different threads.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/Png.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace assetgen {

/// Coverage of one glyph; `left`/`top` place it relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

class FontFace {
 public:
  explicit FontFace(const std::filesystem::path& file, int faceIndex = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  /// The anti-aliased glyph of a code point at a pixel height; throws AssetError if the
  /// face lacks it.
  GlyphBitmap RenderCodepoint(char32_t codepoint, int pixelSize);

  /// A colour bitmap glyph (by glyph index) at the face's first fixed size, RGBA with
  /// straight alpha.
  Image RenderColourGlyph(unsigned glyphIndex);

  FT_FaceRec_* Raw() const { return face_; }

 private:
  std::filesystem::path file_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace assetgen

#pragma once
// Turns styled text into positioned glyphs: FriBiDi finds the embedding level of each
// character (right-to-left runs in Arabic), each character gets the first face of the
// font that has it, and HarfBuzz shapes each run of one face, level and style in the
// context of the whole paragraph (so Arabic letters join across runs).

#include <cstdint>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/RichText.h"

namespace engine {

struct ShapedGlyph {
  const FontFace* face;
  std::uint32_t glyph;
  std::uint32_t cluster;  // index of the first character it shows
  float advance;          // pixels
  float offsetX;
  float offsetY;
  int pixelSize;
};

/// Glyphs [firstGlyph, firstGlyph + glyphCount) in visual order, for characters [start, end).
struct ShapedRun {
  std::uint32_t start;
  std::uint32_t end;
  std::uint8_t level;  // odd: right to left
  std::uint16_t style;
  std::uint32_t firstGlyph;
  std::uint32_t glyphCount;
};

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  /// Shapes `text`; `pixelScale` converts font sizes to pixels.
  void Shape(const StyledText& text, const Font& font, float fontSize, float pixelScale);

  const std::vector<ShapedRun>& runs() const { return runs_; }
  const std::vector<ShapedGlyph>& glyphs() const { return glyphs_; }
  /// Advance of each character in pixels (a ligature's on its first character).
  const std::vector<float>& charAdvances() const { return charAdvances_; }

 private:
  void ComputeLevels(const std::u32string& chars);
  void SplitRuns(const StyledText& text, const Font& font);
  void ShapeRun(ShapedRun& run, const StyledText& text, const FontFace& face, int pixelSize);

  void* buffer_;  // hb_buffer_t*
  std::vector<std::uint32_t> types_;
  std::vector<std::uint8_t> brackets_;
  std::vector<std::int8_t> levels_;
  std::vector<int> runFace_;
  std::vector<ShapedRun> runs_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<float> charAdvances_;
};

}  // namespace engine

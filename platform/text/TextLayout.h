#pragma once
// Lays shaped text out in a box: lines broken at spaces (and between CJK characters) when
// wrapping, each line's runs put in visual order (right-to-left runs reversed by level),
// lines aligned in the box and, when truncating, lines that would overflow the box
// dropped. The result is one quad per visible glyph, in pixels from the box's lower-left.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/text/RichText.h"
#include "platform/text/TextShaper.h"

namespace engine {

class GlyphAtlas;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
  float fontSize = 14;
  /// Pixels per font-size unit (the canvas scale).
  float pixelScale = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  /// Break lines that are wider than the box.
  bool wrap = true;
  /// Drop lines that do not fit the box's height.
  bool truncate = true;
  float lineSpacing = 1;
};

struct TextQuad {
  Vector2 min;  // pixels from the box's lower-left corner
  Vector2 size;
  int atlasX;
  int atlasY;
  std::uint16_t style;
};

class TextLayout {
 public:
  void Build(std::string_view text, const Font& font, const TextLayoutSettings& settings, const Vector2& box,
             GlyphAtlas& atlas);

  const std::vector<TextQuad>& quads() const { return quads_; }
  const std::vector<CharStyle>& styles() const { return styled_.styles; }
  int lineCount() const { return int(lines_.size()); }
  /// Lines laid out before truncation; more than lineCount() when text was dropped.
  int wrappedLineCount() const { return wrappedLines_; }
  /// Width of the widest line and height of all lines, pixels.
  Vector2 textSize() const { return textSize_; }

 private:
  struct Line {
    std::uint32_t start;
    std::uint32_t end;  // characters [start, end), trailing spaces excluded
    float width;
    float height;
    float ascent;
  };
  void BreakLines(float maxWidth, bool wrap);
  void AddLine(std::uint32_t start, std::uint32_t end);
  void VisualRuns(const Line& line);
  void PlaceLine(const Line& line, float x, float baseline, GlyphAtlas& atlas);

  StyledText styled_;
  TextShaper shaper_;
  const Font* font_ = nullptr;
  TextLayoutSettings settings_;
  std::vector<Line> lines_;
  std::vector<std::uint32_t> visualRuns_;
  std::vector<TextQuad> quads_;
  int wrappedLines_ = 0;
  Vector2 textSize_{0};
};

/// "UpperLeft" … "LowerRight"; false for anything else.
bool ParseTextAnchor(std::string_view text, TextAnchor& anchor);

}  // namespace engine

/*
 * Breaks styled text into lines and turns them into glyph quads inside a box, with y growing
 * upwards. Build parses and shapes the whole text once, BreakLines cuts it by character advances,
 * and PlaceLine orders each line's runs for display and emits their quads. Styles, advances, glyph
 * clusters and lines all refer to the same character indices, so the parsed text and the shaper's
 * results must stay unchanged until the last line is placed.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text/GlyphAtlas.h"

namespace engine {
namespace {

// Must follow the order of TextAnchor's values, three to a row, as an index here is cast to the
// enum.
constexpr std::array<std::string_view, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// MiddleRight is 5: 5 % 3 = 2 gives 1, all spare width on the left, and 5 / 3 = 1 gives 0.5, half
// the spare height above.
float HorizontalFactor(TextAnchor anchor) { return float(int(anchor) % 3) * 0.5f; }
float VerticalFactor(TextAnchor anchor) { return float(int(anchor) / 3) * 0.5f; }

}  // namespace

bool ParseTextAnchor(std::string_view text, TextAnchor& anchor) {
  for (std::size_t i = 0; i < kAnchorNames.size(); ++i) {
    if (kAnchorNames[i] == text) {
      anchor = TextAnchor(i);
      return true;
    }
  }
  return false;
}

void TextLayout::Build(std::string_view text, const Font& font, const TextLayoutSettings& settings,
                       const Vector2& box, GlyphAtlas& atlas) {
  font_ = &font;
  settings_ = settings;
  quads_.clear();
  lines_.clear();
  ParseStyledText(text, settings.richText, styled_);
  shaper_.Shape(styled_, font, settings.fontSize, settings.pixelScale);
  BreakLines(box.x, settings.wrap);
  // Taken before truncation, so it counts the lines the text needs, not those shown.
  wrappedLines_ = int(lines_.size());

  float totalHeight = 0;
  std::size_t shown = 0;
  for (; shown < lines_.size(); ++shown) {
    // Half a pixel of slack keeps a last line that misses the box by a rounding remainder.
    if (settings.truncate && totalHeight + lines_[shown].height > box.y + 0.5f) break;
    totalHeight += lines_[shown].height;
  }
  lines_.resize(shown);

  // With a box 100 high, text 60 high and a middle anchor, top is 100 - 40 * 0.5 = 80.
  float top = box.y - (box.y - totalHeight) * VerticalFactor(settings.alignment);
  textSize_ = Vector2(0, totalHeight);
  for (const Line& line : lines_) {
    const float x = (box.x - line.width) * HorizontalFactor(settings.alignment);
    PlaceLine(line, x, top - line.ascent, atlas);
    top -= line.height;
    textSize_.x = std::max(textSize_.x, line.width);
  }
}

void TextLayout::BreakLines(float maxWidth, bool wrap) {
  const std::u32string& chars = styled_.chars;
  const std::vector<float>& advances = shaper_.charAdvances();
  const auto count = std::uint32_t(chars.size());
  std::uint32_t lineStart = 0;
  float width = 0;
  std::int64_t lastBreak = -1;  // a line may end after this character
  for (std::uint32_t i = 0; i < count; ++i) {
    if (chars[i] == '\n') {
      AddLine(lineStart, i);
      lineStart = i + 1;
      width = 0;
      lastBreak = -1;
      continue;
    }
    // A space never forces a break; it hangs over the edge and AddLine trims it. Requiring i >
    // lineStart leaves at least one character on a line, however narrow the box.
    if (wrap && i > lineStart && !IsSpace(chars[i]) && width + advances[i] > maxWidth + 0.01f) {
      // A line without a break opportunity is cut right before character i, inside the word.
      const std::uint32_t end = lastBreak >= std::int64_t(lineStart) ? std::uint32_t(lastBreak + 1) : i;
      AddLine(lineStart, end);
      lineStart = end;
      width = 0;
      // What follows the break moves to the new line. In "ab cd" with advances of 10 and maxWidth
      // 45, 'd' overflows, the line ends after the space, and width restarts at 10 for 'c'.
      for (std::uint32_t k = end; k < i; ++k) width += advances[k];
      lastBreak = -1;
    }
    width += advances[i];
    // A line may end on either side of an ideographic character, as such scripts put no spaces
    // between words.
    const bool nextIdeographic = i + 1 < count && IsIdeographic(chars[i + 1]);
    if (IsSpace(chars[i]) || IsIdeographic(chars[i]) || nextIdeographic) lastBreak = i;
  }
  // Empty text and text ending in '\n' get an empty last line. The count test must come before
  // back(), which an empty string does not allow.
  if (lineStart < count || count == 0 || chars.back() == '\n') AddLine(lineStart, count);
}

void TextLayout::AddLine(std::uint32_t start, std::uint32_t end) {
  const std::u32string& chars = styled_.chars;
  while (end > start && IsSpace(chars[end - 1])) --end;
  float width = 0;
  float pixelSize = 0;
  for (std::uint32_t i = start; i < end; ++i) width += shaper_.charAdvances()[i];
  // Looks at one character even when trimming left none, so a blank line takes its height from its
  // own style.
  for (std::uint32_t i = start; i < std::max(end, start + 1) && i < chars.size(); ++i) {
    const CharStyle& style = styled_.styles[styled_.styleOf[i]];
    pixelSize = std::max(pixelSize, (style.size > 0 ? style.size : settings_.fontSize) * settings_.pixelScale);
  }
  // Covers the empty line at the end of the text, which has no character to take a size from.
  if (pixelSize == 0) pixelSize = settings_.fontSize * settings_.pixelScale;
  const FontFace& face = font_->primary();
  const float perUnit = pixelSize / float(face.unitsPerEm());
  const float height = float(face.ascender() - face.descender()) * perUnit * settings_.lineSpacing;
  // With 16 pixels, 1024 units per em, ascender 960, descender -256 and spacing 1, the height is
  // 1216 / 64 = 19 and the ascent 15. Whole numbers keep the steps between baselines even.
  lines_.push_back({start, end, width, std::ceil(height), std::round(float(face.ascender()) * perUnit)});
}

void TextLayout::VisualRuns(const Line& line) {
  visualRuns_.clear();
  const std::vector<ShapedRun>& runs = shaper_.runs();
  std::uint8_t highest = 0;
  // 255 stands for no odd level, which keeps the loop below from running on purely left-to-right
  // lines.
  std::uint8_t lowestOdd = 255;
  for (std::uint32_t r = 0; r < runs.size(); ++r) {
    if (runs[r].end <= line.start || runs[r].start >= line.end) continue;
    visualRuns_.push_back(r);
    highest = std::max(highest, runs[r].level);
    if (runs[r].level & 1) lowestOdd = std::min(lowestOdd, runs[r].level);
  }
  // Reverse every maximal sequence at or above each level, from the highest level down
  // to the lowest odd one.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < visualRuns_.size();) {
      if (runs[visualRuns_[i]].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < visualRuns_.size() && runs[visualRuns_[j]].level >= level) ++j;
      std::reverse(visualRuns_.begin() + std::ptrdiff_t(i), visualRuns_.begin() + std::ptrdiff_t(j));
      i = j;
    }
  }
}

void TextLayout::PlaceLine(const Line& line, float x, float baseline, GlyphAtlas& atlas) {
  VisualRuns(line);
  const std::vector<ShapedRun>& runs = shaper_.runs();
  const std::vector<ShapedGlyph>& glyphs = shaper_.glyphs();
  float pen = std::round(x);
  for (std::uint32_t r : visualRuns_) {
    const ShapedRun& run = runs[r];
    const GlyphStyle glyphStyle = styled_.styles[run.style].glyph;
    for (std::uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
      const ShapedGlyph& glyph = glyphs[g];
      // A run can span several lines. Glyphs of other lines and of trimmed spaces are skipped
      // without moving the pen.
      if (glyph.cluster < line.start || glyph.cluster >= line.end) continue;
      const AtlasGlyph& placed = atlas.Get(*glyph.face, glyph.glyph, glyph.pixelSize, glyphStyle);
      if (placed.width > 0) {
        // The minimum corner is the bottom left: a glyph with top 8 and height 12 starts 4 pixels
        // below the baseline. Only the quad is rounded; the pen keeps its fraction, so errors do
        // not add up along the line.
        const Vector2 min(std::round(pen + glyph.offsetX) + float(placed.left),
                          std::round(baseline + glyph.offsetY) + float(placed.top - placed.height));
        // The atlas place is stored in pixels, which stay right if a later glyph makes the atlas
        // grow.
        quads_.push_back({min, Vector2(float(placed.width), float(placed.height)), placed.x, placed.y, run.style});
      }
      pen += glyph.advance;
    }
  }
}

}  // namespace engine

/*
 * Turns styled text into runs, glyphs measured in pixels and per-character advances. Shape clears
 * the previous result, then works in three stages: ComputeLevels finds a bidi level for each
 * character, SplitRuns cuts the text where face, level or style changes, and ShapeRun has HarfBuzz
 * shape one run and append its glyphs. The stages hand data on through member vectors, so their
 * order is fixed, and one HarfBuzz buffer is reused for all runs.
 */
#include "platform/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <cmath>

namespace engine {
namespace {

hb_buffer_t* Buffer(void* buffer) { return static_cast<hb_buffer_t*>(buffer); }

/// Spaces, digits, punctuation and combining marks: they stay in the face of the run they
/// follow, so a fallback face is chosen for letters only.
bool IsNeutral(char32_t c) {
  return c <= 0x40 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F) || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x64B && c <= 0x65F) || c == 0x670 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000;
}

// A style without its own size takes fontSize. With fontSize 14 and pixelScale 1.25, 17.5 rounds
// to 18; the floor of 1 keeps tiny sizes from reaching zero.
int PixelSize(const CharStyle& style, float fontSize, float pixelScale) {
  return std::max(1, int(std::lround((style.size > 0 ? style.size : fontSize) * pixelScale)));
}

}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(Buffer(buffer_)); }

void TextShaper::Shape(const StyledText& text, const Font& font, float fontSize, float pixelScale) {
  runs_.clear();
  glyphs_.clear();
  charAdvances_.assign(text.chars.size(), 0.0f);
  if (text.chars.empty()) return;
  ComputeLevels(text.chars);
  SplitRuns(text, font);
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    ShapedRun& run = runs_[i];
    const FontFace& face = *font.Face(std::size_t(runFace_[i]));
    ShapeRun(run, text, face, PixelSize(text.styles[run.style], fontSize, pixelScale));
  }
}

void TextShaper::ComputeLevels(const std::u32string& chars) {
  const auto length = FriBidiStrIndex(chars.size());
  const auto* fribidiChars = reinterpret_cast<const FriBidiChar*>(chars.data());
  types_.resize(chars.size());
  brackets_.resize(chars.size() * sizeof(FriBidiBracketType));
  levels_.resize(chars.size());
  auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
  auto* brackets = reinterpret_cast<FriBidiBracketType*>(brackets_.data());
  fribidi_get_bidi_types(fribidiChars, length, types);
  fribidi_get_bracket_types(fribidiChars, length, types, brackets);
  // FRIBIDI_PAR_ON lets the first strong character decide the paragraph direction. A return of 0
  // means failure, and the text then falls back to level 0, left to right.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types, brackets, length, &direction,
                                          reinterpret_cast<FriBidiLevel*>(levels_.data())) == 0) {
    std::fill(levels_.begin(), levels_.end(), 0);
  }
}

void TextShaper::SplitRuns(const StyledText& text, const Font& font) {
  runFace_.clear();
  // Reads the first character, so the text must not be empty; Shape returns earlier in that case.
  int face = font.FaceFor(text.chars[0]);
  for (std::uint32_t i = 0; i < text.chars.size(); ++i) {
    const char32_t c = text.chars[i];
    const bool keepFace = IsNeutral(c) && font.Face(std::size_t(face))->HasGlyph(c);
    if (!keepFace) face = font.FaceFor(c);
    const auto level = std::uint8_t(levels_[i]);
    const std::uint16_t style = text.styleOf[i];
    if (!runs_.empty() && runFace_.back() == face && runs_.back().level == level && runs_.back().style == style) {
      runs_.back().end = i + 1;
      continue;
    }
    runs_.push_back({i, i + 1, level, style, 0, 0});
    runFace_.push_back(face);
  }
}

void TextShaper::ShapeRun(ShapedRun& run, const StyledText& text, const FontFace& face, int pixelSize) {
  hb_buffer_t* buffer = Buffer(buffer_);
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.chars.data()), int(text.chars.size()),
                      run.start, int(run.end - run.start));
  // Set before the guess below, which fills in only properties that are still unset, such as the
  // script.
  hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(static_cast<hb_font_t*>(face.shapingFont()), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Converts font units to pixels: at 2048 units per em and 32 pixels, an advance of 1024 becomes
  // 16.
  const float scale = float(pixelSize) / float(face.unitsPerEm());
  run.firstGlyph = std::uint32_t(glyphs_.size());
  run.glyphCount = count;
  for (unsigned g = 0; g < count; ++g) {
    const float advance = float(positions[g].x_advance) * scale;
    // After shaping, codepoint holds a glyph index. Clusters count from the start of the whole
    // text, not of the run, so they index charAdvances_ directly, and several glyphs of one
    // cluster add up there.
    glyphs_.push_back({&face, infos[g].codepoint, infos[g].cluster, advance, float(positions[g].x_offset) * scale,
                       float(positions[g].y_offset) * scale, pixelSize});
    charAdvances_[infos[g].cluster] += advance;
  }
}

}  // namespace engine

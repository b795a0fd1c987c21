#pragma once
// Text as characters with a style each. With rich text on, the tags <b>, <i>,
// <color=#RRGGBB[AA]> and <size=N> (each closed by </b>, </i>, </color>, </size>) set the
// style of the characters between them; anything else is shown as typed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/text/FontFace.h"

namespace engine {

struct CharStyle {
  GlyphStyle glyph;
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  float size = 0;  // font size; 0 is the text's own
  bool operator==(const CharStyle&) const = default;
};

struct StyledText {
  std::u32string chars;
  std::vector<std::uint16_t> styleOf;  // per character, an index into styles
  std::vector<CharStyle> styles;
  std::vector<CharStyle> openTags;  // parsing scratch, kept for its capacity
};

/// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `rich`, applies the tags.
void ParseStyledText(std::string_view utf8, bool rich, StyledText& out);

/// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
void DecodeUtf8(std::string_view utf8, std::u32string& out);

}  // namespace engine

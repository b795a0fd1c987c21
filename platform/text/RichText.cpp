/*
 * Turns UTF-8 into code points and gives each a style index. ParseStyledText walks the bytes once:
 * at a '<' in rich text TagParser may consume a tag, otherwise one character is decoded and takes
 * the style on top of the stack. The stack lives in the output's openTags, so parsing into the
 * same StyledText again reuses its memory.
 */
#include "platform/text/RichText.h"

#include <charconv>

#include "platform/core/ComponentSettings.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Consumes at least one byte, so the callers' loops end. A byte that breaks a sequence is left for
// the next call: C3 41 gives U+FFFD, then 'A'.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  // Keeps the lead byte's payload bits: for E2 82 AC, E2 & 0x0F is 2, and the loop makes it 0x82,
  // then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

class TagParser {
 public:
  explicit TagParser(StyledText& out) : out_(out), stack_(out.openTags) {
    stack_.clear();
    // The base style is never popped, so back() is valid throughout.
    stack_.push_back({});
  }

  /// Applies the tag at the start of `rest` (which begins with '<'); its length, or 0
  /// when it is not a tag we know.
  std::size_t Apply(std::string_view rest) {
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = rest.substr(1, close - 1);
    if (!tag.empty() && tag[0] == '/') {
      // With no tag open, a closing tag is shown as text. Otherwise a known name closes the
      // innermost tag, whichever that is.
      if (stack_.size() <= 1 || !IsKnown(tag.substr(1))) return 0;
      stack_.pop_back();
      return close + 1;
    }
    // Starting from a copy of the enclosing style makes nested tags add up, and popping brings the
    // outer style back.
    CharStyle style = stack_.back();
    if (tag == "b") {
      style.glyph.bold = true;
    } else if (tag == "i") {
      style.glyph.italic = true;
    } else if (tag.starts_with("color=")) {
      if (!ParseHexColor(tag.substr(6), style.color)) return 0;
      style.hasColor = true;
    } else if (tag.starts_with("size=")) {
      const std::string_view number = tag.substr(5);
      // Parsing ignores the C locale and stops at the first character outside the number, so
      // "20px" gives 20.
      if (std::from_chars(number.data(), number.data() + number.size(), style.size).ec != std::errc()) return 0;
    } else {
      return 0;
    }
    stack_.push_back(style);
    return close + 1;
  }

  // Called per character, not per tag, so tags around nothing add no style, and a style that
  // returns gets its old index.
  std::uint16_t CurrentStyle() {
    const CharStyle& style = stack_.back();
    for (std::size_t i = 0; i < out_.styles.size(); ++i) {
      if (out_.styles[i] == style) return std::uint16_t(i);
    }
    out_.styles.push_back(style);
    return std::uint16_t(out_.styles.size() - 1);
  }

 private:
  static bool IsKnown(std::string_view name) { return name == "b" || name == "i" || name == "color" || name == "size"; }

  StyledText& out_;
  std::vector<CharStyle>& stack_;
};

}  // namespace

void DecodeUtf8(std::string_view utf8, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) out.push_back(DecodeOne(utf8, i));
}

void ParseStyledText(std::string_view utf8, bool rich, StyledText& out) {
  out.chars.clear();
  out.styleOf.clear();
  out.styles.clear();
  TagParser tags(out);
  for (std::size_t i = 0; i < utf8.size();) {
    if (rich && utf8[i] == '<') {
      if (const std::size_t length = tags.Apply(utf8.substr(i))) {
        i += length;
        continue;
      }
    }
    out.chars.push_back(DecodeOne(utf8, i));
    out.styleOf.push_back(tags.CurrentStyle());
  }
}

}  // namespace engine

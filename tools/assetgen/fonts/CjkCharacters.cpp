#include "fonts/CjkCharacters.h"

#include <iconv.h>

#include <string>

#include "common/Generator.h"

namespace assetgen {
namespace {

// A double-byte row range of an EUC-style encoding (GB2312, EUC-JP).
struct ByteRows {
  const char* encoding;
  unsigned firstLead;
  unsigned lastLead;
};

// Adds every valid two-byte character of the rows, decoded through iconv.
void AddRows(const ByteRows& rows, std::set<char32_t>& characters) {
  iconv_t converter = iconv_open("UTF-32LE", rows.encoding);
  if (converter == iconv_t(-1)) throw AssetError(std::string("iconv lacks ") + rows.encoding);
  for (unsigned lead = rows.firstLead; lead <= rows.lastLead; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      char in[2] = {char(lead), char(trail)};
      unsigned char out[8] = {};
      char* inPointer = in;
      char* outPointer = reinterpret_cast<char*>(out);
      std::size_t inLeft = 2, outLeft = sizeof(out);
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1)) continue;
      if (outLeft != sizeof(out) - 4) continue;
      characters.insert(char32_t(out[0] | out[1] << 8 | out[2] << 16 | unsigned(out[3]) << 24));
    }
  }
  iconv_close(converter);
}

void AddRange(char32_t first, char32_t last, std::set<char32_t>& characters) {
  for (char32_t c = first; c <= last; ++c) characters.insert(c);
}

}  // namespace

std::set<char32_t> CommonCjkCharacters() {
  std::set<char32_t> characters;
  AddRows({"GB2312", 0xB0, 0xD7}, characters);  // level-1 hanzi
  AddRows({"EUC-JP", 0xB0, 0xF4}, characters);  // JIS X 0208 kanji, both levels
  AddRange(0x20, 0x7E, characters);              // ASCII
  AddRange(0x3000, 0x30FF, characters);          // CJK punctuation, hiragana, katakana
  AddRange(0xFF00, 0xFFEF, characters);          // full-width and half-width forms
  return characters;
}

}  // namespace assetgen

#pragma once
// The characters the CJK font subsets keep.

#include <set>

namespace assetgen {

/// GB2312 level-1 hanzi, JIS X 0208 kanji, kana, CJK punctuation, full-width forms and
/// ASCII, as Unicode code points.
std::set<char32_t> CommonCjkCharacters();

}  // namespace assetgen

// The language table's font rule and the vertical text helper.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTable.h"

namespace game {
namespace {

// Checks the static language helpers without loading a scene. BuildLanguageTable fills two maps
// that must be each other's inverse, and GetFont picks a font from the suffix alone. Equal sizes
// together with a lookup of each expected key rule out both missing and extra languages.
TEST(LanguageTableTest, EveryLanguageHasItsSuffixAndFont) {
  const std::map<std::string, std::pair<std::string, std::string>> expected = {
      {"Russian", {"_rus", "fallback"}},       {"Turkey", {"_tur", "fallback"}},    {"Serbia", {"_srb", "fallback"}},
      {"Germany", {"_ger", "regular"}},        {"China", {"_zh", "fallback"}},      {"Spain", {"_spa", "regular"}},
      {"Greece", {"_gre", "fallback"}},        {"SaudiArabia", {"_sau", "fallback"}}, {"UnitedKingdom", {"_uk", "regular"}},
      {"Sweden", {"_swe", "regular"}},         {"Japan", {"_jp", "fallback"}},      {"Poland", {"_pol", "fallback"}},
      {"France", {"_fr", "regular"}},          {"SouthKorea", {"_kor", "korean"}},  {"Portugal", {"_por", "regular"}},
      {"America", {"_usa", "regular"}},        {"Italy", {"_ita", "regular"}}};
  std::map<std::string, std::string> keyToSuffix, suffixToKey;
  BuildLanguageTable(keyToSuffix, suffixToKey);
  ASSERT_EQ(keyToSuffix.size(), expected.size());
  for (const auto& [key, row] : expected) {
    EXPECT_EQ(keyToSuffix.at(key), row.first) << key;
    EXPECT_EQ(suffixToKey.at(row.first), key);
    EXPECT_EQ(LanguageManager::GetFont(row.first), row.second) << key;
  }
  // The rule is a substring test of the suffix lists.
  EXPECT_EQ(LanguageManager::GetFont("_szh"), "fallback");
  // A suffix outside the table still gets a font: regular is the default.
  EXPECT_EQ(LanguageManager::GetFont("_id"), "regular");
}

// The feed goes between characters and not after the last, so three characters take two feeds,
// while one character or an empty text comes back unchanged.
TEST(LanguageTableTest, VerticalTextPutsALineFeedBetweenEveryTwoCharacters) {
  // The last two cases need splitting by character, not by byte: in UTF-8 "Öl" is three bytes but
  // two characters, and a feed inside the first would break it.
  const std::pair<const char*, const char*> cases[] = {
      {"ABC", "A\nB\nC"}, {"A", "A"}, {"", ""}, {"Öl", "Ö\nl"}, {"設定", "設\n定"}};
  for (const auto& [text, vertical] : cases) EXPECT_EQ(LanguageManager::CreateVerticalText(text), vertical) << text;
}

}  // namespace
}  // namespace game

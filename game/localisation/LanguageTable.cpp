/*
 * Holds the fixed list of languages and answers questions about a language from its key or suffix.
 * The controllers copy the list into two maps, one for each direction, and use the key to reach a
 * suffix. The suffix in turn decides the file, the font and the writing direction.
 */
#include "game/localisation/LanguageTable.h"

#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace game {

const std::vector<LanguageRow>& LanguageRows() {
  static const std::vector<LanguageRow> rows = {
      {"Russian", "_rus"},  {"Turkey", "_tur"},        {"Serbia", "_srb"},      {"Germany", "_ger"},
      {"China", "_zh"},     {"Spain", "_spa"},         {"Greece", "_gre"},      {"SaudiArabia", "_sau"},
      {"UnitedKingdom", "_uk"}, {"Sweden", "_swe"},    {"Japan", "_jp"},        {"Poland", "_pol"},
      {"France", "_fr"},    {"SouthKorea", "_kor"},    {"Portugal", "_por"},    {"America", "_usa"},
      {"Italy", "_ita"}};
  return rows;
}

// Entries are assigned, not inserted, so filling the same maps again changes nothing.
void BuildLanguageTable(std::map<std::string, std::string>& keyToSuffix, std::map<std::string, std::string>& suffixToKey) {
  for (const LanguageRow& row : LanguageRows()) {
    keyToSuffix[row.key] = row.suffix;
    suffixToKey[row.suffix] = row.key;
  }
}

namespace language {

namespace {
constexpr std::string_view kBadLanguages = "_sau_rus_zh_szh_jp_gre_pol_tur_srb";
constexpr std::string_view kBadLanguages2 = "_kor";
}  // namespace

std::string StoredLanguage() {
  engine::Engine* engine = engine::Engine::Current();
  // Also covers a call made when there is no current engine.
  if (!engine || !engine->settings().HasKey(kChoosenLanguage)) return kDefaultLanguage;
  return engine->settings().GetString(kChoosenLanguage, kDefaultLanguage);
}

std::string FontForSuffix(std::string_view suffix) {
  // A substring test, as the font table has always been kept: "_sau_rus…" lists them all.
  if (kBadLanguages.find(suffix) != std::string_view::npos) return kFallbackFont;
  if (kBadLanguages2.find(suffix) != std::string_view::npos) return kKoreanFont;
  return kRegularFont;
}

bool IsRightToLeft(std::string_view suffix) { return suffix == "_sau"; }

}  // namespace language
}  // namespace game

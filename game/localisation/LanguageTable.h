#pragma once
// The languages of the interface: the settings-menu button key of each, the suffix of its
// text file "XML/Language/Language" + suffix, and the font role its texts use. Shared by
// the main scene's and the loading scene's language controllers.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LanguageRow {
  const char* key;
  const char* suffix;
};

/// The 17 languages in the order of the settings menu's table.
const std::vector<LanguageRow>& LanguageRows();
/// Fills key → suffix and suffix → key from LanguageRows().
void BuildLanguageTable(std::map<std::string, std::string>& keyToSuffix, std::map<std::string, std::string>& suffixToKey);

namespace language {

constexpr const char* kChoosenLanguage = "choosenLanguage";
constexpr const char* kDefaultLanguage = "UnitedKingdom";
constexpr const char* kFilePrefix = "XML/Language/Language";
constexpr const char* kParseError = "Error XML parssing....";
constexpr const char* kRegularFont = "regular";
constexpr const char* kFallbackFont = "fallback";
constexpr const char* kKoreanFont = "korean";

/// The stored language key, or "UnitedKingdom" when none is stored.
std::string StoredLanguage();
/// The font role of a suffix: "fallback" for the suffixes of `badLanguages`, "korean" for
/// "_kor", else "regular".
std::string FontForSuffix(std::string_view suffix);
/// Whether the language of `suffix` is written right to left.
bool IsRightToLeft(std::string_view suffix);

}  // namespace language
}  // namespace game

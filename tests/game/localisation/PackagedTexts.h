#pragma once
// The texts of a packaged language file, read straight from the resources folder, and
// language files replaced for a test.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game::testing {

/// The `xml` texts of "XML/Language/Language" + `suffix`, in file order.
std::vector<std::string> PackagedTexts(const std::string& suffix);
/// The file as XML with only its first `count` texts.
std::string TruncatedLanguageFile(const std::string& suffix, std::size_t count);
/// From now on `resources` reads the language file of each suffix of `replaced` as the
/// given text, or finds none where the text is missing; other files as packaged.
void ReplaceLanguageFiles(engine::Resources& resources, std::map<std::string, std::optional<std::string>> replaced);

}  // namespace game::testing

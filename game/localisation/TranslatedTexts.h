#pragma once
// The interface texts of the language in use, by position in its language file, with the
// font role and writing direction they are shown in. A language file read after another
// replaces the positions it has; the others keep their earlier texts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A language file as read: whether it exists, whether it is well-formed XML, and the
/// texts of its `xml` children in order.
struct LanguageFile {
  std::string suffix;
  bool found = false;
  bool parsed = false;
  std::vector<std::string> texts;
};

/// Reads the packaged file "XML/Language/Language" + `suffix`.
LanguageFile ReadLanguageFile(std::string_view suffix);
/// Stores "choosenLanguage" = `lan`, then reads the file of its suffix in `keyToSuffix`
/// (not found for a key outside the table).
LanguageFile StoreAndReadLanguage(const std::string& lan, const std::map<std::string, std::string>& keyToSuffix);

class TranslatedTexts {
 public:
  /// Takes the file's texts and the language's font and direction.
  void Apply(std::string_view suffix, const std::vector<std::string>& texts);
  /// The text at `position`, or null when no language file has given one.
  const std::string* At(int position) const;

  const std::string& suffix() const { return suffix_; }
  const std::string& font() const { return font_; }
  bool rightToLeft() const { return rightToLeft_; }

 private:
  std::map<int, std::string> texts_;
  std::string suffix_;
  std::string font_ = "regular";
  bool rightToLeft_ = false;
};

/// What a localised text widget reads its text from: the language controller of its scene.
class TranslatedTextsLink {
 public:
  virtual ~TranslatedTextsLink() = default;
  virtual const TranslatedTexts& translatedTexts() const = 0;
};

}  // namespace game

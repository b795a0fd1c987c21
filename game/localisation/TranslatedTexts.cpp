/*
 * Reads a language's XML file into a list of texts and keeps the merged result for widgets to look
 * up by position. A controller calls StoreAndReadLanguage, checks the flags of the returned file,
 * and passes its suffix and texts to Apply.
 */
#include "game/localisation/TranslatedTexts.h"

#include "game/localisation/LanguageTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"
#include "platform/storage/XmlFile.h"

namespace game {

LanguageFile ReadLanguageFile(std::string_view suffix) {
  LanguageFile file;
  file.suffix = suffix;
  engine::Engine* engine = engine::Engine::Current();
  const std::string path = std::string(language::kFilePrefix) + std::string(suffix);
  const auto asset = engine ? engine->resources().Load<engine::TextAsset>(path) : nullptr;
  // Both flags are still false here; a file that exists but is malformed returns below with only
  // `found` set.
  if (!asset) return file;
  file.found = true;
  const auto document = engine::ParseXml(asset->text, path);
  if (!document) return file;
  file.parsed = true;
  // An empty element still adds an empty string, so the positions after it do not shift.
  for (pugi::xml_node element : document->document_element().children("xml")) file.texts.emplace_back(element.text().get());
  return file;
}

LanguageFile StoreAndReadLanguage(const std::string& lan, const std::map<std::string, std::string>& keyToSuffix) {
  engine::Engine* engine = engine::Engine::Current();
  if (engine) {
    // Stored before the lookup, so even a key outside the table is saved.
    engine->settings().SetString(language::kChoosenLanguage, lan);
    engine->settings().Save();
  }
  const auto row = keyToSuffix.find(lan);
  if (row != keyToSuffix.end()) return ReadLanguageFile(row->second);
  engine::LogWarning("unknown language \"{}\"", lan);
  return {};
}

void TranslatedTexts::Apply(std::string_view suffix, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) texts_[int(i)] = texts[i];
  suffix_ = suffix;
  font_ = language::FontForSuffix(suffix);
  rightToLeft_ = language::IsRightToLeft(suffix);
}

const std::string* TranslatedTexts::At(int position) const {
  const auto it = texts_.find(position);
  // Apply never erases entries, so the pointer survives a later Apply, though the text behind it
  // may change.
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace game

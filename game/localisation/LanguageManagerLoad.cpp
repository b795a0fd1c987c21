/*
 * Shows the loading scene's text in the stored language. Awake builds the key table that Start
 * needs to find the language file, and ClickOnLanguage then does the work: store, read, keep the
 * texts, and update the widgets. It shares the file reading and the text and font setter with the
 * main scene's controller, but takes a single position from the file for itself.
 */
#include "game/localisation/LanguageManagerLoad.h"

#include <nlohmann/json.hpp>

#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/LocalizedText.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void LanguageManagerLoad::Configure(const engine::ComponentSettings& settings) {
  loadingObjPath_ = settings.GetString("loadingObj", loadingObjPath_);
}

void LanguageManagerLoad::Awake() { BuildLanguageTable(dicDugmeJezik, dicJezikDugme); }

void LanguageManagerLoad::Start() { ClickOnLanguage(language::StoredLanguage()); }

void LanguageManagerLoad::ClickOnLanguage(const std::string& lan) {
  const LanguageFile file = StoreAndReadLanguage(lan, dicDugmeJezik);
  if (!file.found) return;
  texts_.Apply(file.suffix, file.texts);
  // A file that is malformed or too short leaves `loading` as it was, and that text is still shown
  // below in the new language's font.
  if (file.parsed && std::size_t(kLoadingPosition) < file.texts.size()) {
    loading = file.texts[std::size_t(kLoadingPosition)];
  } else {
    engine::LogDebug("{}", language::kParseError);
  }
  // With no path configured the lookup is skipped and the setter ignores the null, while the
  // localised widgets are still refreshed.
  engine::GameObject* object = loadingObjPath_.empty() ? nullptr : engine().scenes().Find(loadingObjPath_);
  LanguageManager::SetStringToText(loading, object ? object->GetComponent<engine::Text>() : nullptr,
                                   LanguageManager::GetFont(file.suffix));
  RefreshLocalizedTexts(engine().scenes());
}

void LanguageManagerLoad::DumpState(nlohmann::json& dump) const {
  auto& state = dump["language"];
  state["choosenLanguage"] = engine().settings().GetString(language::kChoosenLanguage);
  state["suffix"] = texts_.suffix();
  state["font"] = texts_.font();
  state["loading"] = loading;
}

}  // namespace game

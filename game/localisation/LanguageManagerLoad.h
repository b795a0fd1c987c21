#pragma once
// The loading scene's language controller: on its first frame it shows the stored
// language's loading text (file position 13) in "loadingObj" with the language's font,
// and gives the scene's localised widgets their texts. Scene setting: "loadingObj", the
// path of a text widget.

#include <map>
#include <string>

#include "game/localisation/BuiltInTexts.h"
#include "game/localisation/TranslatedTexts.h"
#include "platform/core/Component.h"

namespace game {

class LanguageManagerLoad : public engine::Component, public TranslatedTextsLink {
  ENGINE_COMPONENT(LanguageManagerLoad)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Stores `lan` and shows its loading text.
  void ClickOnLanguage(const std::string& lan);
  const TranslatedTexts& translatedTexts() const override { return texts_; }

  std::map<std::string, std::string> dicDugmeJezik;
  std::map<std::string, std::string> dicJezikDugme;
  std::string loading = BuiltInText(kLoadingPosition);

 private:
  TranslatedTexts texts_;
  std::string loadingObjPath_;
};

}  // namespace game

#pragma once
// A text widget's translation: on the object of a Text, it shows the text of language
// file position "position" in the language's font, aligned to the right where a
// left-aligned layout shows a right-to-left language. The texts come from the language
// controller on "source" (default "ScriptsHolder"). Until a language file gives the
// position, the scene's own text stays. Without a "position" the widget's text is set by
// code and only its font and alignment follow the language.

#include <optional>
#include <string>

#include "game/model/EngineAccess.h"
#include "platform/core/Component.h"
#include "platform/text/TextLayout.h"

namespace engine {
class SceneManager;
}

namespace game {

class LocalizedText : public engine::Component {
  ENGINE_COMPONENT(LocalizedText)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void DumpObjectState(nlohmann::json& state) const override;

  /// Shows the current language's text of this widget's position.
  void Refresh();

  int position = -1;

 private:
  std::string sourcePath_{kControllersHolder};
  std::optional<engine::TextAnchor> sceneAlignment_;
};

/// Refreshes every localised widget of the active scene, inactive ones too.
void RefreshLocalizedTexts(engine::SceneManager& scenes);
/// The anchor mirrored left to right (centred anchors stay).
engine::TextAnchor MirroredAnchor(engine::TextAnchor anchor);

}  // namespace game

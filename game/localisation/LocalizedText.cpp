#include "game/localisation/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "game/localisation/TranslatedTexts.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

namespace game {

engine::TextAnchor MirroredAnchor(engine::TextAnchor anchor) {
  using engine::TextAnchor;
  switch (anchor) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return anchor;
  }
}

void RefreshLocalizedTexts(engine::SceneManager& scenes) {
  const engine::Scene* scene = scenes.activeScene();
  for (std::size_t i = 0; scene && i < scene->rootCount(); ++i) {
    for (LocalizedText* widget : scene->GetRoot(i)->GetComponentsInChildren<LocalizedText>(true)) widget->Refresh();
  }
}

void LocalizedText::Configure(const engine::ComponentSettings& settings) {
  position = settings.GetInt("position", position);
  sourcePath_ = settings.GetString("source", sourcePath_);
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::Refresh() {
  auto* text = gameObject().GetComponent<engine::Text>();
  engine::GameObject* holder = engine().scenes().Find(sourcePath_);
  const auto* link = holder ? holder->GetComponent<TranslatedTextsLink>() : nullptr;
  if (!text || !link) return;
  // Widgets of inactive panels are refreshed before their own creation step, so the
  // scene's alignment is taken on the first refresh, before any mirroring.
  if (!sceneAlignment_) sceneAlignment_ = text->alignment();
  const TranslatedTexts& texts = link->translatedTexts();
  // Without a position the text comes from code (pop-up messages, card labels): only the
  // font and direction follow the language.
  const std::string* translated = texts.At(position);
  if (position >= 0 && !translated) return;
  if (translated) text->SetText(*translated);
  text->SetFont(texts.font());
  text->SetAlignment(texts.rightToLeft() ? MirroredAnchor(*sceneAlignment_) : *sceneAlignment_);
}

void LocalizedText::DumpObjectState(nlohmann::json& state) const { state["position"] = position; }

}  // namespace game

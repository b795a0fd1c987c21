#include "game/gallery/LoadCardButton.h"

#include <nlohmann/json.hpp>

#include "game/browser/ScrollItem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace game {

void LoadCardButton::Awake() {
  // The button and this component share the object, so the listener never outlives this.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddListener([this] { Click(); });
}

void LoadCardButton::Click() {
  auto* card = gameObject().GetComponentInParent<ScrollItem>();
  const engine::ComponentAction* run = engine().registry().FindAction(ScrollItem::kTypeName, action_);
  if (!card || !run) {
    engine::LogError("{}: no card ScrollItem with the action \"{}\"", gameObject().Path(), action_);
    return;
  }
  card->designLoadFailed = false;
  (*run)(*card, engine::ActionArgument());
  // A design that could not be loaded keeps the player in the list, with the pop-up.
  if (card->designLoadFailed) return;
  for (const engine::ActionCall& call : then_) call.Invoke(engine());
}

void LoadCardButton::Configure(const engine::ComponentSettings& settings) {
  action_ = settings.GetString("action", action_);
  if (settings.Has("then")) then_ = engine::ActionCall::ListFromJson(settings.json().at("then"), settings.sourceName());
}

}  // namespace game

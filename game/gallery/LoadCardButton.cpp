#include "game/gallery/LoadCardButton.h"

#include <nlohmann/json.hpp>

#include "game/browser/ScrollItem.h"
#include "game/menus/MenuMenager.h"
#include "game/model/EngineAccess.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/core/ObjectRef.h"

namespace game {

void LoadCardButton::Awake() {
  // The button and this component share the object, so the listener never outlives this.
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddListener([this] { Click(); });
}

void LoadCardButton::Click() {
  auto* menus = FindController<MenuMenager>();
  if (confirm_ < 0 || !menus) {
    Run();
    return;
  }
  // The card may be gone by the time the player answers (a rebuilt list): then nothing runs.
  menus->AskToConfirm(confirm_, [self = engine::ObjectRef(this)] {
    if (LoadCardButton* card = self) card->Run();
  });
}

void LoadCardButton::Run() {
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
  confirm_ = settings.GetInt("confirm", confirm_);
  if (settings.Has("then")) then_ = engine::ActionCall::ListFromJson(settings.json().at("then"), settings.sourceName());
}

}  // namespace game

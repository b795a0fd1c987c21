/*
 * Runs a button's click and loads its onClick calls from component settings; pointer clicks and
 * direct calls both go through Click, so one interactable check covers both.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void Button::Click() {
  if (!IsInteractable()) return;
  for (const ActionCall& call : onClick_) {
    std::string error;
    // A call that fails is logged, and the remaining calls and listeners still run.
    if (!call.Invoke(engine(), &error)) LogWarning("{}: onClick: {}", gameObject().Path(), error);
  }
  // A listener may add listeners; index so that growth does not invalidate the loop.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

void Button::Configure(const ComponentSettings& settings) {
  Selectable::Configure(settings);
  if (settings.Has("onClick")) onClick_ = ActionCall::ListFromJson(settings.json().at("onClick"), settings.sourceName());
}

void Button::DumpObjectState(nlohmann::json& dump) const { dump["interactable"] = IsInteractable(); }

}  // namespace engine

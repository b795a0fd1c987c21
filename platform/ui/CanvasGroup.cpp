/*
 * Loads a group's alpha and its two pointer flags from component settings, passing the current
 * value as each fallback, and writes the same three to the state dump.
 */
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"

namespace engine {

void CanvasGroup::Configure(const ComponentSettings& settings) {
  alpha_ = settings.GetFloat("alpha", alpha_);
  blocksRaycasts_ = settings.GetBool("blocksRaycasts", blocksRaycasts_);
  interactable_ = settings.GetBool("interactable", interactable_);
}

void CanvasGroup::DumpObjectState(nlohmann::json& dump) const {
  dump["alpha"] = alpha_;
  dump["blocksRaycasts"] = blocksRaycasts_;
  dump["interactable"] = interactable_;
}

}  // namespace engine

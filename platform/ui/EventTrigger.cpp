/*
 * Runs the action calls wired to pointer down and pointer up in list order; both handlers ignore
 * the event's details and share one runner.
 */
#include "platform/ui/EventTrigger.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void EventTrigger::OnPointerDown(const PointerEvent& /*event*/) { Run(onPointerDown_, "onPointerDown"); }

void EventTrigger::OnPointerUp(const PointerEvent& /*event*/) { Run(onPointerUp_, "onPointerUp"); }

void EventTrigger::Run(const std::vector<ActionCall>& calls, const char* event) {
  for (const ActionCall& call : calls) {
    std::string error;
    // A call that fails is logged with the object's path and the event name, and the calls after
    // it still run.
    if (!call.Invoke(engine(), &error)) LogWarning("{}: {}: {}", gameObject().Path(), event, error);
  }
}

void EventTrigger::Configure(const ComponentSettings& settings) {
  const auto read = [&](const char* key, std::vector<ActionCall>& calls) {
    // A missing key keeps the list already held.
    if (settings.Has(key)) calls = ActionCall::ListFromJson(settings.json().at(key), settings.sourceName());
  };
  read("onPointerDown", onPointerDown_);
  read("onPointerUp", onPointerUp_);
}

}  // namespace engine

#pragma once
// Scene-wired calls on the pointer going down on an object and coming up again, for
// elements that act while they are held (a joystick knob, a slider being dragged).
// In scene files: {"type": "EventTrigger", "onPointerDown": [calls], "onPointerUp": [calls]}.

#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class EventTrigger : public Component, public PointerDownHandler, public PointerUpHandler {
  ENGINE_COMPONENT(EventTrigger)

 public:
  const std::vector<ActionCall>& onPointerDown() const { return onPointerDown_; }
  const std::vector<ActionCall>& onPointerUp() const { return onPointerUp_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Configure(const ComponentSettings& settings) override;

 private:
  void Run(const std::vector<ActionCall>& calls, const char* event);

  std::vector<ActionCall> onPointerDown_;
  std::vector<ActionCall> onPointerUp_;
};

}  // namespace engine

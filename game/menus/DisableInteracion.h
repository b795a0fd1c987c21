#pragma once
// On an interface button: a touch that lands on it while the catalog strip is dragged or
// still coasting cannot fire it; the button takes touches again from the next one.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class Button;
}

namespace game {

class DisableInteracion : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
  ENGINE_COMPONENT(DisableInteracion)

 public:
  void Awake() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  /// Makes the button interactable again once this frame (and its click) is over.
  engine::Routine EnableInteractionOnBtn();

  engine::ObjectRef<engine::Button> btn;
};

}  // namespace game

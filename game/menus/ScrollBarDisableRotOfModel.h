#pragma once
// On an interface scroll bar: while it is held, touches count as interface touches, so
// the model does not turn under them.

#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class ScrollBarDisableRotOfModel : public engine::Component,
                                   public engine::PointerDownHandler,
                                   public engine::PointerUpHandler {
  ENGINE_COMPONENT(ScrollBarDisableRotOfModel)

 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace game

#pragma once
// Clips the graphics below its object to its rectangle; its own image is drawn only when
// showMaskGraphic is on. Pointer rays outside the rectangle miss the clipped graphics.

#include "platform/core/Component.h"

namespace engine {

class Mask : public Component {
  ENGINE_COMPONENT(Mask)

 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }

  void Configure(const ComponentSettings& settings) override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine

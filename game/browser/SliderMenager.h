#pragma once
// The pattern tile slider of the material menus ("Canvas"/"EditMaterialDress"/"Holder"/
// "Slider" and its accessory twin): on its first frame it draws one tick mark per whole
// value under "Handlers" (cloned from the first child there), and a change of its value
// gives the new tile count to the card selected in the strip, which applies it to the
// surface being edited. Scene setting: "sizeOfHolder" (tick size per handle size).

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Slider;
}

namespace game {

class SliderMenager : public engine::Component {
  ENGINE_COMPONENT(SliderMenager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  /// Makes the tick marks "Holder_0" .. "Holder_<m-1>" for a slider of maximum m.
  void Start() override;

  /// Bound to the slider's value-changed event.
  void ChangedSliderValue();

  /// Size of a tick mark as a fraction of the handle's size along the slider.
  float sizeOfHolder = 0.1f;
  engine::ObjectRef<engine::Slider> slider;

 private:
  void MakeTicks();
};

}  // namespace game

#pragma once
// The real main scene with an accessory waiting to be placed and helpers that touch the
// dress as a player does: screen points of parts and placed accessories, the move control
// and the sliders of the accessory menu.

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "tests/game/accessories/AccessorySceneFixture.h"

namespace game::testing {

class AccessoryTouchFixture : public AccessorySceneFixture {
 protected:
  static constexpr const char* kKnob = "Canvas/EditAccessories/Controls/MoveControls/MoveControl";
  static constexpr const char* kHandle = "Canvas/EditAccessories/Controls/MoveControls/MoveControlHolder";
  static constexpr const char* kScaleSlider = "Canvas/EditAccessories/Controls/EditAccessories/MeasureScale";
  static constexpr const char* kRotateSlider = "Canvas/EditAccessories/Controls/EditAccessories/MeasureRotate";
  static constexpr const char* kCopy = "Canvas/EditAccessories/Controls/EditAccessories/Copy";
  static constexpr const char* kScaleMode = "Canvas/EditAccessories/Controls/EditAccessories/ScaleAccessories/Deselected";
  static constexpr const char* kRotateMode = "Canvas/EditAccessories/Controls/EditAccessories/RotateAccessories/Deselected";

  /// `catalogName` waits for a placement touch on `part`, as after a tap on its strip card.
  void WaitToPlace(const std::string& catalogName, const std::string& part = "DressTops");
  /// Waits `catalogName` and taps `point`; the new current accessory, or null.
  std::shared_ptr<Accessories> PlaceByTouch(const std::string& catalogName, const engine::Vector2& point,
                                            const std::string& part = "DressTops");
  engine::Vector2 OnScreen(const engine::Vector3& world);
  /// The centre of a dress part's collider on the screen, moved by `shift` pixels.
  engine::Vector2 PartPoint(const std::string& part, const engine::Vector2& shift = engine::Vector2(0));
  /// The centre of a placed accessory's collider on the screen.
  engine::Vector2 AccessoryPoint(const Accessories& acc);
  /// The surface under an accessory, looking along its local z.
  bool SurfaceBehind(const Accessories& acc, engine::RaycastHit& hit);
  /// The centre of an interface element on the screen.
  engine::Vector2 ElementCentre(const std::string& path);
  /// Where the handle of the slider at `path` sits for `value`, on the screen.
  engine::Vector2 SliderPoint(const std::string& path, float value);
  /// Lets the model's turn towards the current accessory finish.
  void SettleFocusTurn();
};

}  // namespace game::testing

#pragma once
// On the settings' horizontal flag row (a ScrollRect): once the finger is lifted and the
// row has nearly stopped gliding, it eases to the nearest flag, so a flag always comes to
// rest whole at the row's left edge and one flick reaches the flag the player aimed at.
// The flags are the content's active children, all of one width.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class ScrollRect;
}

namespace game {

class FlagRowSnap : public engine::Component {
  ENGINE_COMPONENT(FlagRowSnap)

 public:
  void Awake() override;
  void LateUpdate() override;

  /// The horizontal normalized position that shows flag `index` first; clamped to the row.
  float PositionOfFlag(int index) const;
  /// The flag nearest to the row's present position.
  int NearestFlag() const;

 private:
  /// The flags' width in canvas units and the row's scroll range, 0 when it cannot scroll.
  bool Measure(float& flagWidth, float& range) const;

  engine::ObjectRef<engine::ScrollRect> row_;
};

}  // namespace game

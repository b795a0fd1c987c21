#pragma once
// What the camera needs from the accessory editor on "ScriptsHolder" (which implements
// it): whether the player is holding one of its controls, during which the camera does
// not re-aim at the moving accessory.

namespace game {

class AccessoryOperationLink {
 public:
  virtual ~AccessoryOperationLink() = default;
  /// No move control or slider is held (the editor's `typeOfOperation` is empty).
  virtual bool OperationIdle() const = 0;
};

}  // namespace game

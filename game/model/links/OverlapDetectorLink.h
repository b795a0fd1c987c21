#pragma once
// The overlap detector on a placed accessory's "Model" child (the accessory editor's
// detector component implements it), as the accessory record binds it and ends its
// wrong-position look.

namespace game {

class Accessories;

class OverlapDetectorLink {
 public:
  virtual ~OverlapDetectorLink() = default;
  /// The detector belongs to an accessory kind (its `NAME_OF_ACC` is set).
  virtual bool HasAccessoryKind() const = 0;
  /// Binds the detector to `acc`: its instance number and its scene object's name.
  virtual void SetAccessories(const Accessories& acc) = 0;
  /// The accessory shows its own look again.
  virtual void ShowOwnLook() = 0;
};

}  // namespace game

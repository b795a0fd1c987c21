#pragma once
// The accessory editor on "ScriptsHolder" (which implements it), as recorded decorations
// go on the model: a loaded design's, or a sleeve's copied onto the other sleeve.

namespace game {

class AccessoryPlacementLink {
 public:
  virtual ~AccessoryPlacementLink() = default;
  /// Places the dress's `currentAccesoriesForPlaceing` on the part being edited (as a copy
  /// of another when `copy`) and makes it the current accessory; false when the design
  /// holds no more decorations.
  virtual bool PlaceRecordedAccessory(bool copy) = 0;
};

}  // namespace game

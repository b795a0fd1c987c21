#pragma once
// What the strip and its cards need from the accessory editor on "ScriptsHolder": whether
// a card click replaces the selected accessory's shape instead of waiting for a placement.
// The accessory editor implements it; without one no shape is replaced.

namespace game {

class StripAccessoryLink {
 public:
  virtual ~StripAccessoryLink() = default;
  /// The editor's `changeMesh` flag.
  virtual bool changeMesh() const = 0;
};

}  // namespace game

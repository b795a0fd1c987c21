#pragma once
// A left or right sleeve of the models catalog.

#include <string>

#include "game/model/DressParts.h"

namespace game {

class Sleeve : public DressParts {
 public:
  using DressParts::DressParts;

  /// Places a mirror image of each of this sleeve's accessories on the sleeve part type
  /// `accessoriesIsOnSleeve` (mirrored across the holder's local y–z plane), with the same
  /// look, spin and size. The editing context is kept; no accessory is current afterwards.
  void MatchSleeveAccessories(const std::string& accessoriesIsOnSleeve) const;
};

}  // namespace game

#pragma once
// A dress bottom (skirt) of the models catalog.

#include "game/model/DressParts.h"

namespace game {

class DressBottom : public DressParts {
 public:
  using DressParts::DressParts;
};

}  // namespace game

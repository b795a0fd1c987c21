#pragma once
// A left or right sleeve of the models catalog.

#include "game/model/DressParts.h"

namespace game {

class Sleeve : public DressParts {
 public:
  using DressParts::DressParts;
};

}  // namespace game

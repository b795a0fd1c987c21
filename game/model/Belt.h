#pragma once
// A belt of the models catalog.

#include "game/model/DressParts.h"

namespace game {

class Belt : public DressParts {
 public:
  using DressParts::DressParts;
};

}  // namespace game

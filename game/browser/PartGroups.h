#pragma once
// Which group a part type of the strip belongs to: an accessory type, a surface slot of
// the edited material, or (any other name) a dress part.

#include <string_view>

#include "game/model/PartTypes.h"

namespace game::partgroup {

inline bool IsMaterialSlot(std::string_view type) {
  using namespace parttype;
  return type == kRedColor || type == kGreenColor || type == kBlueColor || type == kPattern || type == kDetail;
}

inline bool IsAccessoryType(std::string_view type) { return type == parttype::kRibbons || type == parttype::kRhinestones; }

}  // namespace game::partgroup

#pragma once
// A dress top of the models catalog, with the sleeves it accepts on each side (the
// registry's catalog sleeves themselves). An empty side means the top has no sleeve there.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/DressParts.h"
#include "game/model/Sleeve.h"

namespace game {

class DressTop : public DressParts {
 public:
  using DressParts::DressParts;

  std::vector<std::shared_ptr<Sleeve>> listLeftSleeves;
  std::vector<std::shared_ptr<Sleeve>> listRightSleeves;
  std::map<std::string, std::shared_ptr<Sleeve>> dicLeftSleeves;
  std::map<std::string, std::shared_ptr<Sleeve>> dicRightSleeves;
  std::vector<std::shared_ptr<Sleeve>> listLeftSleevesWithNative;
  std::vector<std::shared_ptr<Sleeve>> listRightSleevesWithNative;
};

}  // namespace game

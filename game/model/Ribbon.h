#pragma once
// A ribbon accessory (textured like a dress part).

#include "game/model/Accessories.h"

namespace game {

class Ribbon : public Accessories {
 public:
  Ribbon() = default;
  Ribbon(int id, std::string name, engine::GameObject* obj, engine::GameObject* refToThumbModel,
         std::shared_ptr<engine::Material> mat)
      : Accessories(id, std::move(name), obj, refToThumbModel, std::move(mat)) {
    SetIsRhinestone(false);
  }

  bool hasThreeColors = false;
};

}  // namespace game

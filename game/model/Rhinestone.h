#pragma once
// A rhinestone accessory (tinted through its material's "_BaseColor", never textured).

#include "game/model/Accessories.h"

namespace game {

class Rhinestone : public Accessories {
 public:
  Rhinestone() = default;
  Rhinestone(int id, std::string name, engine::GameObject* obj, engine::GameObject* refToThumbModel,
             std::shared_ptr<engine::Material> mat)
      : Accessories(id, std::move(name), obj, refToThumbModel, std::move(mat)) {
    SetIsRhinestone(true);
  }
};

}  // namespace game

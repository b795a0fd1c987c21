#pragma once
// The overlap detector on a placed accessory's "Model" child: which record it belongs to
// (`ID`, `NAME_OF_ACC`) and the material it shows when the accessory is placed well.

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class Material;
}

namespace game {

class Accessories;

class DescriptionForAccessories : public engine::Component {
  ENGINE_COMPONENT(DescriptionForAccessories)

 public:
  /// Binds the detector to `acc`: its instance number and its scene object's name.
  void SetAccessories(const Accessories& acc);

  int ID = 0;
  /// Empty until the detector is bound.
  std::string NAME_OF_ACC;
  std::shared_ptr<engine::Material> currentMaterial;
};

}  // namespace game

/*
 * Copies a sleeve's accessories to the other sleeve by driving the accessory editor through the
 * global editing context. For each accessory it fills the dress's pending record, points the
 * edited part type at the target sleeve, has the editor place it and then overwrites the placed
 * pose. A dress must be loaded before the call.
 */
#include "game/model/Sleeve.h"

#include <stdexcept>

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/links/AccessoryPlacementLink.h"
#include "platform/core/GameObject.h"

namespace game {

void Sleeve::MatchSleeveAccessories(const std::string& accessoriesIsOnSleeve) const {
  AccessoryPlacementLink& editor = RequireController<AccessoryPlacementLink>();
  Dress& dress = *GlobalVariables::dress;
  // Held by value, since the loop overwrites the global it comes from.
  const std::string editing = GlobalVariables::typeOfDressPart;
  // A copy: placing on the other sleeve must not disturb the list being walked.
  const std::vector<std::shared_ptr<Accessories>> accessories = listOfAccessories.value_or(decltype(accessories){});
  for (const auto& source : accessories) {
    dress.currentAccesoriesForPlaceing = std::make_shared<Accessories>();
    dress.currentAccesoriesForPlaceing->SetValues(*source);
    GlobalVariables::typeOfDressPart = accessoriesIsOnSleeve;
    const engine::Vector3 p = source->refToModel->transform().localPosition();
    const engine::Quaternion q = source->refToModel->transform().localRotation();
    GlobalVariables::currentAccessories = nullptr;
    // Leaves the loop, not the method, so the context below is still restored.
    if (!editor.PlaceRecordedAccessory(true)) break;  // the design is full
    engine::Transform& mirrored = GlobalVariables::currentAccessories->refToModel->transform();
    // (0.2, 1, 0.1) becomes (−0.2, 1, 0.1).
    mirrored.SetLocalPosition({-p.x, p.y, p.z});
    // (−x, y, z, −w); the quaternion constructor takes w first.
    mirrored.SetLocalRotation(engine::Quaternion(-q.w, -q.x, q.y, q.z));
  }
  GlobalVariables::typeOfDressPart = editing;
  GlobalVariables::currentAccessories = nullptr;
  dress.currentAccesoriesForPlaceing = nullptr;
}

}  // namespace game

#include "game/accessories/AccessoriesComponents.h"

#include "game/accessories/AccessoriesMenager.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterAccessoriesComponents(engine::ComponentRegistry& registry) {
  registry.Register<AccessoriesMenager>()
      .Action("RemoveCurrentAccessories", &AccessoriesMenager::RemoveCurrentAccessories)
      .Action("NextAccessories", &AccessoriesMenager::NextAccessories)
      .Action("PreviousAccessories", &AccessoriesMenager::PreviousAccessories)
      .Action("ChangeMesh",
              [](AccessoriesMenager& a, const engine::ActionArgument& change) { a.ChangeMesh(change.AsBool()); })
      .Action("ClearAccForInstantiate", &AccessoriesMenager::ClearAccForInstantiate)
      .Action("HideMaterialButton", &AccessoriesMenager::HideMaterialButton)
      .Action("AnimateClickOnCurrentAccessories", &AccessoriesMenager::AnimateClickOnCurrentAccessories);
}

}  // namespace game

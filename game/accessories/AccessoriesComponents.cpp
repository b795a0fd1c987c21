/*
 * Ties action names to methods of AccessoriesMenager and DescriptionForAccessories by chaining
 * Action on what Register returns. Methods without an argument are bound by pointer, the two that
 * take one through lambdas that convert the ActionArgument to a bool or a string.
 */
#include "game/accessories/AccessoriesComponents.h"

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/DescriptionForAccessories.h"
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
      .Action("AnimateClickOnCurrentAccessories", &AccessoriesMenager::AnimateClickOnCurrentAccessories)
      .Action("CopyCurrentAccessory", &AccessoriesMenager::CopyCurrentAccessory)
      .Action("AnimateSelectionRing", &AccessoriesMenager::AnimateSelectionRing)
      .Action("SetTypeOfOperation", [](AccessoriesMenager& a, const engine::ActionArgument& op) {
        // The text is stored as it comes and compared by exact spelling. "Move" and "Rotate" are
        // then run from RunHeldOperation, whereas "Scale" has no branch there and changes the size
        // through the ScaleCurrentAccess action.
        a.SetTypeOfOperation(op.AsString());
      })
      .Action("ScaleCurrentAccess", &AccessoriesMenager::ScaleCurrentAccess);
  registry.Register<DescriptionForAccessories>().Action("ChangeMaterialForBlink",
                                                         &DescriptionForAccessories::ChangeMaterialForBlink);
}

}  // namespace game

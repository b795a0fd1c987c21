#include "game/gallery/GalleryComponents.h"

#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/gallery/LoadCardButton.h"
#include "game/gallery/ModelMenager.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterGalleryComponents(engine::ComponentRegistry& registry) {
  registry.Register<LazyLoadMenuLoad>()
      .Action("ChangedPosition", &LazyLoadMenuLoad::ChangedPosition)
      .Action("DeleteTexture", &LazyLoadMenuLoad::DeleteTexture);
  registry.Register<LoadCardButton>().Action("Click", &LoadCardButton::Click);
  registry.Register<ModelMenager>()
      .Action("ResetSelection", &ModelMenager::ResetSelection)
      .Action("SaveCurrentDesign", &ModelMenager::SaveCurrentDesign);
}

}  // namespace game

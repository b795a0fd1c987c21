#include "game/gallery/GalleryComponents.h"

#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/gallery/LoadCardButton.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterGalleryComponents(engine::ComponentRegistry& registry) {
  registry.Register<LazyLoadMenuLoad>()
      .Action("ChangedPosition", &LazyLoadMenuLoad::ChangedPosition)
      .Action("DeleteTexture", &LazyLoadMenuLoad::DeleteTexture);
  registry.Register<LoadCardButton>().Action("Click", &LoadCardButton::Click);
}

}  // namespace game

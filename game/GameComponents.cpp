/*
 * Fills one ComponentRegistry with the game's component types. Feature areas add theirs through
 * their own register functions, while MaterialMenager, CatalogLoader and SkinnedCollisionHelper
 * are registered directly, with no actions attached. A new feature area needs its call added here,
 * or its components stay unknown to the registry passed in.
 */
#include "game/GameComponents.h"

#include "game/accessories/AccessoriesComponents.h"
#include "game/bridge/BridgeComponents.h"
#include "game/browser/BrowserComponents.h"
#include "game/data/CatalogLoader.h"
#include "game/dress/MaterialMenager.h"
#include "game/gallery/GalleryComponents.h"
#include "game/localisation/LocalisationComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/model/SkinnedCollisionHelper.h"
#include "game/view/ViewComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterMenuComponents(registry);
  RegisterBrowserComponents(registry);
  registry.Register<MaterialMenager>();
  registry.Register<CatalogLoader>();
  RegisterViewComponents(registry);
  registry.Register<SkinnedCollisionHelper>();
  RegisterAccessoriesComponents(registry);
  RegisterGalleryComponents(registry);
  RegisterLocalisationComponents(registry);
  RegisterBridgeComponents(registry);
}

}  // namespace game

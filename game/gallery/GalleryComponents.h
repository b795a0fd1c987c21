#pragma once
// The saved-designs browser's component types.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGalleryComponents(engine::ComponentRegistry& registry);

}  // namespace game

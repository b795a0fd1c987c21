#pragma once
// Registers the accessory editing components and the actions scene buttons call on them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAccessoriesComponents(engine::ComponentRegistry& registry);

}  // namespace game

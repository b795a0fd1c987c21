#pragma once
// Registers the design-code panel and the actions scene buttons call on it.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDesignCodeComponents(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once
// The game's component types and their callable actions, registered by name so
// scene files and scripts can create and wire them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once
// Registers the collider component types by name for scene files and scripts.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine

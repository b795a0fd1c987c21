#pragma once
// Registers the animation component types and their scene-callable actions.

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine

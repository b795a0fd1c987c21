#pragma once
// Registers the interface component types and their scene-callable actions.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once
// The native bridge's component types: the advertising and content bridge, its iPhone
// bindings and the privacy panel.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBridgeComponents(engine::ComponentRegistry& registry);

}  // namespace game

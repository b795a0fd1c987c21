#pragma once
// The catalog browser's component types and the actions scene buttons, animation events
// and scripts call on them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBrowserComponents(engine::ComponentRegistry& registry);

}  // namespace game

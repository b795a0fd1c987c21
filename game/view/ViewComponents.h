#pragma once
// Registers the view controllers (model rotation, camera, copy menu and its arrows) and
// the actions scene buttons and scripts call on them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterViewComponents(engine::ComponentRegistry& registry);

}  // namespace game

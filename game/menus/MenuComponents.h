#pragma once
// The menu and small-interface components and the actions scene buttons call on them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once
// Registers the design history and the actions its buttons call.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHistoryComponents(engine::ComponentRegistry& registry);

}  // namespace game

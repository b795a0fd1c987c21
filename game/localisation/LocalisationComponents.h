#pragma once
// Registers the language controllers and the localised text widget with their actions.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLocalisationComponents(engine::ComponentRegistry& registry);

}  // namespace game

#pragma once
// The game state as JSON, for scripted checks: the engine's clocks, screen and pointer, the
// active scene, the object tree ("objects": nested by name; each object's own fields
// are "@active", "@activeInHierarchy", "@layer", "@tag", "@position", "@rotation"
// (local Euler angles), "@scale", "@components", and "@" + type name for the fields a
// component gives with DumpObjectState), then the top-level sections the game's
// controllers add with DumpState, in scene order.

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json DumpState(Engine& engine);

}  // namespace engine

#pragma once
// The registry and the current dress as JSON for the harness dump, under the game's
// field names: the editing state, every catalog list (ids and names), the dress with its
// five slots and surfaces, and the placed accessories.

#include <nlohmann/json_fwd.hpp>

namespace game {

void DumpRegistry(nlohmann::json& dump);

}  // namespace game

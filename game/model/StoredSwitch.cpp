/*
 * Reads and flips on/off settings kept as strings in the engine's settings store; with no current
 * engine a switch reads as off and toggling does nothing.
 */
#include "game/model/StoredSwitch.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/Settings.h"

namespace game {

bool IsSwitchOn(std::string_view key) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !engine->settings().HasKey(key)) return false;
  std::string value = engine->settings().GetString(key);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return value == "true";
}

void ToggleSwitch(std::string_view key) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  engine->settings().SetString(key, IsSwitchOn(key) ? "false" : "true");
  engine->settings().Save();
}

}  // namespace game

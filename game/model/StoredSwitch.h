#pragma once
// The stored on/off settings ("sound", "music"): the strings "true" and "false", read in
// any case; a missing key is off.

#include <string_view>

namespace game {

/// The setting `key` exists and reads "true" (in any case).
bool IsSwitchOn(std::string_view key);
/// Stores "false" when `key` is on, else "true", and saves the settings.
void ToggleSwitch(std::string_view key);

}  // namespace game

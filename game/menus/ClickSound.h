#pragma once
// The interface's click sound: played by the audio source on an object, and only while
// the stored setting "sound" reads true.

namespace engine {
class GameObject;
}

namespace game {

/// The stored setting "sound" exists and reads "true" (in any case).
bool IsSoundOn();
/// Plays the audio source on `object` when the sound is on; nothing without a source.
void PlayClickSound(engine::GameObject& object);

}  // namespace game

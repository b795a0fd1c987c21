#include "game/menus/ClickSound.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {
constexpr const char* kSoundKey = "sound";
constexpr const char* kAudioSourceType = "AudioSource";
}  // namespace

bool IsSoundOn() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !engine->settings().HasKey(kSoundKey)) return false;
  std::string value = engine->settings().GetString(kSoundKey);
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return value == "true";
}

void PlayClickSound(engine::GameObject& object) {
  if (!IsSoundOn()) return;
  // The audio source is reached by its registered "Play" action, as a scene would call it.
  engine::Component* source = object.GetComponent(kAudioSourceType);
  engine::Engine* engine = engine::Engine::Current();
  if (!source || !engine) return;
  if (const engine::ComponentAction* play = engine->registry().FindAction(kAudioSourceType, "Play")) {
    (*play)(*source, engine::ActionArgument());
  }
}

}  // namespace game

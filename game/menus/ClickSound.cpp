#include "game/menus/ClickSound.h"

#include "game/model/StoredSwitch.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
constexpr const char* kSoundKey = "sound";
constexpr const char* kAudioSourceType = "AudioSource";
}  // namespace

bool IsSoundOn() { return IsSwitchOn(kSoundKey); }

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

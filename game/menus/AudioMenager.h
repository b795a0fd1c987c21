#pragma once
// Gives every interface button a click sound: on its first frame it adds a click
// listener to each button below the interface root (scene setting "UIRoot", else the
// object "Canvas"), except the buttons named "Back", whose back step plays the click
// itself. The sound is the audio source on this object, played while "sound" is on.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class GameObject;
}

namespace game {

class AudioMenager : public engine::Component {
  ENGINE_COMPONENT(AudioMenager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;

  /// Wires the buttons of every descendant of `root` (not `root` itself), depth first.
  void SetAudioClipsOnELements(engine::GameObject* root);
  void PlayAudioClip();

  engine::ObjectRef<engine::GameObject> UIRoot;

 private:
  std::string uiRootPath_;
};

}  // namespace game

#pragma once
// Plays one clip from the resource store through the engine's mixer. Scene settings:
// "clip" (resource path, e.g. "Audio/Click"), "volume" (0..1, default 1), "loop",
// "playOnAwake". Scene buttons and game code call Play and Stop.

#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry;
class Resources;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)

 public:
  void Configure(const ComponentSettings& settings) override;
  void Awake() override;
  void OnDisable() override;
  void DumpObjectState(nlohmann::json& dump) const override;

  /// Starts the clip from its beginning; a clip already playing on this source restarts.
  void Play();
  void Stop();
  bool isPlaying() const;

  std::string clipPath;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

 private:
  std::shared_ptr<const AudioClip> clip_;
  AudioMixer::VoiceId voice_ = 0;
  int playCount_ = 0;
};

/// Registers AudioSource and the WAV loader of AudioClip resources.
void RegisterAudioComponents(ComponentRegistry& registry, Resources& resources);

}  // namespace engine

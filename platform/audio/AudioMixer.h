#pragma once
// Mixes the playing sounds into the stereo stream of the audio output. Game code starts
// and stops voices on the main thread; the output pulls mixed frames from its own thread.
// Without an output (headless and test runs) voices advance with the frame clock instead,
// so a sound still ends after its length.

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioMixer {
 public:
  using VoiceId = int;

  /// Starts `clip`; returns the voice, or 0 for an empty clip.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  std::size_t playingCount() const;

  /// Adds the next frames of every voice into `stereo` (interleaved left, right), already
  /// holding `stereo.size() / 2` frames at `outputRate`, and clamps the sum to [-1, 1].
  void Mix(std::span<float> stereo, int outputRate);
  /// Moves every voice on by `seconds` without sound; nothing while an output pulls.
  void Advance(float seconds);
  void SetOutputAttached(bool attached);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    float volume = 1;
    bool loop = false;
  };

  // Moves `voice` by `frames` clip frames; false once a one-shot voice has ended.
  static bool Step(Voice& voice, double frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool outputAttached_ = false;
};

}  // namespace engine

#pragma once
// The browser's sound card: a Web Audio context that pulls the mixer's stream on the
// page's main thread while this object lives. Browsers start sound only after a touch,
// a click or a key, so the context opens at the player's first one; until then the mixer
// keeps advancing with the frame clock, as with no device.

#include <vector>

namespace engine {

class AudioMixer;

class WebAudioOutput {
 public:
  explicit WebAudioOutput(AudioMixer& mixer);
  ~WebAudioOutput();
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  /// Mixes `frames` stereo frames at `rate` into the interleaved buffer; called by the page.
  float* Pull(int frames, int rate);

 private:
  AudioMixer& mixer_;
  std::vector<float> buffer_;
  bool attached_ = false;
};

}  // namespace engine

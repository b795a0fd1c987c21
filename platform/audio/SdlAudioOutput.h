#pragma once
// The sound card: an SDL audio device that pulls the mixer's stream from SDL's audio
// thread while this object lives. When no device can be opened the game stays silent
// (one log line) and the mixer keeps advancing with the frame clock.

namespace engine {

class AudioMixer;

class SdlAudioOutput {
 public:
  explicit SdlAudioOutput(AudioMixer& mixer);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool isOpen() const { return device_ != 0; }

 private:
  static void Pull(void* self, unsigned char* stream, int bytes);

  AudioMixer& mixer_;
  unsigned device_ = 0;
  int rate_ = 0;
};

}  // namespace engine

/*
 * Keeps a list of playing voices and moves each through its clip, either while mixing for an
 * output or by the frame clock. One mutex guards the list, the id counter and the attached flag,
 * since Mix may run on an audio thread. Step is the shared rule for moving, looping and ending a
 * voice, and is called with the lock already held.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One channel of `clip` at a fractional frame, linearly interpolated; wraps for loops.
float SampleAt(const AudioClip& clip, double position, int channel, bool loop) {
  // `position` must lie below the frame count; Step keeps it there between reads.
  const std::size_t frames = clip.frameCount();
  const auto first = std::size_t(position);
  std::size_t second = first + 1;
  // After the last frame a loop blends towards frame 0, while a one-shot sound holds its last
  // value.
  if (second >= frames) second = loop ? 0 : frames - 1;
  const auto fraction = float(position - double(first));
  // A mono clip has only channel 0, so both output sides read it.
  const int source = std::min(channel, clip.channels - 1);
  const float a = clip.samples[first * std::size_t(clip.channels) + std::size_t(source)];
  const float b = clip.samples[second * std::size_t(clip.channels) + std::size_t(source)];
  // At position 2.25 this is frame 2 plus a quarter of the way to frame 3.
  return a + (b - a) * fraction;
}

}  // namespace

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // Refusing empty clips also protects SampleAt and Step, which rely on at least one frame.
  if (!clip || clip->frameCount() == 0) return 0;
  std::lock_guard lock(mutex_);
  const VoiceId id = nextId_++;
  voices_.push_back(Voice{id, std::move(clip), 0.0, volume, loop});
  return id;
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

std::size_t AudioMixer::playingCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

bool AudioMixer::Step(Voice& voice, double frames) {
  const auto length = double(voice.clip->frameCount());
  voice.position += frames;
  if (voice.position < length) return true;
  if (!voice.loop) return false;
  // The remainder is used because one step can cover several passes: in a 100-frame clip, position
  // 98 plus 205 gives 303 and wraps to 3.
  voice.position = std::fmod(voice.position, length);
  return true;
}

void AudioMixer::Mix(std::span<float> stereo, int outputRate) {
  std::lock_guard lock(mutex_);
  const std::size_t frames = stereo.size() / 2;
  for (Voice& voice : voices_) {
    // Clip frames per output frame, which resamples on the fly: 44100 Hz into 48000 Hz steps by
    // 0.91875.
    const double step = double(voice.clip->sampleRate) / double(outputRate);
    for (std::size_t i = 0; i < frames; ++i) {
      stereo[2 * i] += voice.volume * SampleAt(*voice.clip, voice.position, 0, voice.loop);
      stereo[2 * i + 1] += voice.volume * SampleAt(*voice.clip, voice.position, 1, voice.loop);
      if (!Step(voice, step)) {
        // Erasing here would invalidate the loop over `voices_`, so a null clip marks the voice
        // until the loop is done.
        voice.clip = nullptr;  // ended: dropped below
        break;
      }
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
  // Clamped only after all voices are added, so loud and opposing samples can still cancel out.
  for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

void AudioMixer::Advance(float seconds) {
  std::lock_guard lock(mutex_);
  // With an output attached, Mix already moves the voices; advancing here too would end sounds
  // early.
  if (outputAttached_) return;
  std::erase_if(voices_, [seconds](Voice& v) { return !Step(v, double(seconds) * v.clip->sampleRate); });
}

void AudioMixer::SetOutputAttached(bool attached) {
  std::lock_guard lock(mutex_);
  outputAttached_ = attached;
}

}  // namespace engine

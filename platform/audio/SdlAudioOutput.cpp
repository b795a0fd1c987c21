/*
 * Opens an SDL playback device and feeds it from the mixer. The constructor starts the audio
 * subsystem, opens the device, attaches the mixer and only then lets the callback run; the
 * destructor undoes this in a matching order. Pull runs on SDL's audio thread and reads `rate_`
 * without a lock, so the rate must be set before playback starts.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <span>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
constexpr int kRate = 48000;
constexpr int kBufferFrames = 512;  // about 11 ms: a click follows the tap at once
}  // namespace

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("No sound: the audio system did not start ({})", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::Pull;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the frequency may differ from the request; SDL converts the rest, so Pull can count on
  // interleaved float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    LogWarning("No sound: no audio device could be opened ({})", SDL_GetError());
    // The destructor does nothing without a device, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = obtained.freq;
  mixer_.SetOutputAttached(true);
  // SDL opens devices paused, which leaves time to set the rate and attach the mixer first.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  // Detached after closing, so the frame clock and a last callback cannot both move the voices.
  mixer_.SetOutputAttached(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Pull(void* self, unsigned char* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  std::span<float> samples(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float));
  // Mix adds to what the buffer holds, so it has to start as silence.
  std::fill(samples.begin(), samples.end(), 0.0f);
  output.mixer_.Mix(samples, output.rate_);
}

}  // namespace engine

#pragma once
// A decoded sound: mono or stereo samples in [-1, 1] at the file's own rate. Clips load
// from 16-bit PCM WAV files of the resource store ("Audio/Click" → Audio/Click.wav).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  int sampleRate = 0;
  int channels = 0;
  /// Interleaved by channel.
  std::vector<float> samples;

  std::size_t frameCount() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  float lengthSeconds() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0.0f; }
};

/// Decodes a RIFF/WAVE file of 16-bit PCM, one or two channels; nullopt with the reason in
/// `error` for anything else or a damaged file.
std::optional<AudioClip> DecodeWav(std::span<const unsigned char> bytes, std::string* error = nullptr);

}  // namespace engine

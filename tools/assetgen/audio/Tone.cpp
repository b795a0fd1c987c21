/*
 * Builds sounds by adding enveloped sine harmonics into a buffer treated as a ring, and low-passes
 * a finished mix round that same ring.
 */
#include "audio/Tone.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kTau = 6.28318530717958647692;

double Envelope(const Tone& tone, double t) {
  const double attack = t < tone.attack ? t / tone.attack : 1.0;
  // The decay freezes at the tone's length, so the release continues from that level without a
  // jump.
  const double held = std::exp(-std::min(t, tone.length) / tone.decay);
  // A fifth of the release time as time constant leaves e^-5, about 0.7 %, where MixTone cuts the
  // tone off.
  const double release = t > tone.length ? std::exp(-(t - tone.length) / (tone.release / 5.0)) : 1.0;
  return attack * held * release;
}

}  // namespace

void MixTone(std::vector<float>& buffer, int sampleRate, const Tone& tone) {
  const auto total = std::size_t((tone.length + tone.release) * sampleRate);
  const auto first = std::size_t(tone.start * sampleRate);
  for (std::size_t i = 0; i < total; ++i) {
    const double t = double(i) / sampleRate;
    double value = 0.0;
    for (std::size_t h = 0; h < tone.partials.size(); ++h) {
      value += tone.partials[h] * std::sin(kTau * tone.frequency * double(h + 1) * t);
    }
    // The buffer must not be empty, since its size is the divisor.
    buffer[(first + i) % buffer.size()] += float(tone.gain * Envelope(tone, t) * value);
  }
}

void SoftenLoop(std::vector<float>& buffer, int sampleRate, double cutoffHz) {
  const double alpha = 1.0 - std::exp(-kTau * cutoffHz / sampleRate);
  double state = 0.0;
  std::vector<float> filtered(buffer.size());
  // The second pass overwrites the first, starting from the state at the buffer's end.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      state += alpha * (buffer[i] - state);
      filtered[i] = float(state);
    }
  }
  buffer = std::move(filtered);
}

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace assetgen

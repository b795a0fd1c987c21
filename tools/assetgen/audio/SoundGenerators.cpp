// The interface click and the background music loop, synthesised.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/Tone.h"
#include "common/Generator.h"
#include "common/Random.h"
#include "common/Wav.h"

namespace assetgen {
namespace {

constexpr int kSampleRate = 22050;

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f) {
    for (float& s : samples) s *= peak / loudest;
  }
}

// A soft, rounded "tock": a short falling sine with a breath of filtered noise on top.
void WriteClick(const Output& output) {
  std::vector<float> samples(std::size_t(0.09 * kSampleRate));
  Random random(51);
  double phase = 0.0, noise = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double frequency = 640.0 + 900.0 * std::exp(-t / 0.008);
    phase += 6.28318530717958647692 * frequency / kSampleRate;
    noise += 0.25 * (random.Range(-1.0, 1.0) - noise);
    const double body = std::sin(phase) * std::exp(-t / 0.018);
    const double air = noise * std::exp(-t / 0.004) * 0.3;
    const double fade = std::min({1.0, t / 0.0015, (0.09 - t) / 0.01});
    samples[i] = float(fade * (body + air));
  }
  Normalise(samples, 0.5f);
  WriteWav(output.File("Audio/Click.wav"), samples, kSampleRate);
}

// 8 bars at 120 beats a minute (16 s): Cmaj7 – Am7 – Fmaj7 – G6, two bars each, as a
// soft pad, a slow arpeggio and a round bass. Notes that ring past the end wrap round.
void WriteMusicLoop(const Output& output) {
  constexpr double kBeat = 0.5;
  constexpr int kBarsPerChord = 2;
  const std::array<std::array<int, 4>, 4> chords{{{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}}};
  std::vector<float> samples(std::size_t(8 * 4 * kBeat * kSampleRate));
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const double chordStart = double(c) * kBarsPerChord * 4 * kBeat;
    const double chordLength = kBarsPerChord * 4 * kBeat;
    for (int note : chords[c]) {
      MixTone(samples, kSampleRate,
              {chordStart, chordLength, NoteFrequency(note), 0.05, 0.8, 6.0, 1.2, {1.0, 0.3, 0.1}});
    }
    MixTone(samples, kSampleRate,
            {chordStart, chordLength - 0.2, NoteFrequency(chords[c][0] - 24), 0.12, 0.05, 2.5, 0.4, {1.0, 0.4}});
    // The arpeggio climbs the chord in eighths and an octave up, then falls back.
    constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 4, 3, 2, 1};
    for (int step = 0; step < kBarsPerChord * 8; ++step) {
      const int index = kOrder[std::size_t(step % 8)];
      const int note = index < 4 ? chords[c][std::size_t(index)] + 12 : chords[c][0] + 24;
      MixTone(samples, kSampleRate,
              {chordStart + step * kBeat / 2, 0.3, NoteFrequency(note), 0.045, 0.004, 0.35, 0.6, {1.0, 0.15, 0.05}});
    }
  }
  SoftenLoop(samples, kSampleRate, 3200.0);
  Normalise(samples, 0.6f);
  WriteWav(output.File("Audio/MusicLoop.wav"), samples, kSampleRate);
}

ASSETGEN_GENERATOR("Audio/Click", WriteClick);
ASSETGEN_GENERATOR("Audio/MusicLoop", WriteMusicLoop);

}  // namespace
}  // namespace assetgen

#pragma once
// Building blocks for the synthesised sounds: notes mixed into a looping buffer.

#include <vector>

namespace assetgen {

/// A note: a few sine partials under an attack/exponential-decay envelope.
struct Tone {
  double start = 0.0;     // seconds
  double length = 1.0;    // seconds until the release begins
  double frequency = 440.0;
  double gain = 0.1;
  double attack = 0.01;   // seconds to full level
  double decay = 1.0;     // seconds for the level to fall by e while held
  double release = 0.2;   // seconds to fade after `length`
  std::vector<double> partials{1.0};  // amplitude of harmonic 1, 2, 3, ...
};

/// Adds the tone into `buffer`; samples past the end wrap to the start, so a buffer
/// filled this way loops without a seam.
void MixTone(std::vector<float>& buffer, int sampleRate, const Tone& tone);

/// A gentle one-pole low-pass over the buffer, run twice round so the loop point
/// carries the filter's state.
void SoftenLoop(std::vector<float>& buffer, int sampleRate, double cutoffHz);

/// MIDI note number to frequency in Hz (69 is A 440).
double NoteFrequency(int midiNote);

}  // namespace assetgen

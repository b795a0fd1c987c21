/*
 * Plays the mixer through Web Audio, with JavaScript calling back into C++ for each block. The
 * constructor only installs gesture listeners; the first gesture creates the context, whose
 * processor calls atelier_audio_pull and through it Pull. The page keeps a raw pointer to the
 * output, so the destructor must shut the JavaScript side down before the object goes.
 */
#include "platform/audio/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <span>

#include "platform/audio/AudioMixer.h"

namespace engine {
namespace {

// A script processor of 1024 frames (about 21 ms at 48 kHz) on the main thread, opened
// at the first gesture; each block is mixed by atelier_audio_pull and de-interleaved.
EM_JS(void, web_audio_open, (WebAudioOutput * output), {
  const frames = 1024;
  const start = function() {
    // Removes all three listeners at once, so a later gesture of another kind does not open a
    // second context.
    ["touchend", "mousedown", "keydown"].forEach(function(type) { window.removeEventListener(type, start, true); });
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    const context = new AudioContextType();
    const processor = context.createScriptProcessor(frames, 0, 2);
    processor.onaudioprocess = function(event) {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      // The result is a byte address, while HEAPF32 is indexed in floats: address 4096 becomes
      // index 1024.
      const stereo = _atelier_audio_pull(output, frames, context.sampleRate) >> 2;
      if (!stereo) return;
      // Fetched after the pull, since mixing can allocate and a growing heap replaces its views.
      const heap = HEAPF32;
      for (let i = 0; i < frames; ++i) {
        left[i] = heap[stereo + 2 * i];
        right[i] = heap[stereo + 2 * i + 1];
      }
    };
    processor.connect(context.destination);
    context.resume();
    // Kept on Module so that web_audio_close can reach both objects.
    Module.atelierAudio = {context: context, processor: processor};
  };
  ["touchend", "mousedown", "keydown"].forEach(function(type) { window.addEventListener(type, start, true); });
  Module.atelierAudioStart = start;
});

// Covers both phases: before a gesture there are listeners to remove, after it a context to close.
// Removal works only with the same function and capture flag as were used to add them.
EM_JS(void, web_audio_close, (), {
  if (Module.atelierAudioStart) {
    ["touchend", "mousedown", "keydown"].forEach(function(type) {
      window.removeEventListener(type, Module.atelierAudioStart, true);
    });
  }
  if (Module.atelierAudio) {
    Module.atelierAudio.processor.disconnect();
    Module.atelierAudio.context.close();
  }
  Module.atelierAudio = null;
  Module.atelierAudioStart = null;
});

}  // namespace

WebAudioOutput::WebAudioOutput(AudioMixer& mixer) : mixer_(mixer) { web_audio_open(this); }

WebAudioOutput::~WebAudioOutput() {
  web_audio_close();
  // Without a gesture no block was pulled, and the mixer was never attached.
  if (attached_) mixer_.SetOutputAttached(false);
}

float* WebAudioOutput::Pull(int frames, int rate) {
  if (!attached_) mixer_.SetOutputAttached(true);  // from the first block on, sound plays
  attached_ = true;
  // Zeroed for each block because Mix adds. The returned pointer holds until the next Pull, which
  // may reallocate the buffer.
  buffer_.assign(std::size_t(std::max(frames, 0)) * 2, 0.0f);
  mixer_.Mix(std::span<float>(buffer_), rate);
  return buffer_.data();
}

}  // namespace engine

// C linkage gives the plain name the script calls with a leading underscore, and KEEPALIVE stops
// the linker from dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE float* atelier_audio_pull(engine::WebAudioOutput* output, int frames, int rate) {
  return output->Pull(frames, rate);
}

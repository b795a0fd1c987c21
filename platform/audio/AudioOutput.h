#pragma once
// The sound card of the platform the game is built for: SDL's audio on the desktop, Web
// Audio in a browser. Both take the mixer and pull its stream while they live.

#ifdef __EMSCRIPTEN__
#include "platform/audio/WebAudioOutput.h"
namespace engine {
using AudioOutput = WebAudioOutput;
}  // namespace engine
#else
#include "platform/audio/SdlAudioOutput.h"
namespace engine {
using AudioOutput = SdlAudioOutput;
}  // namespace engine
#endif

#pragma once
// Turns SDL's queued events into the engine's raw input: pointer positions in drawable
// pixels with the origin at the bottom-left, mouse buttons 0 left / 1 right / 2 middle,
// wheel steps, touches, keys and text. Needs SDL's event subsystem running.

#include "platform/device/Device.h"
#include "platform/device/FingerIds.h"
#include "platform/device/SurfaceSize.h"

struct SDL_TouchFingerEvent;

namespace engine {

class SdlEventPump {
 public:
  /// Drains SDL's event queue into `input`; `size` converts window coordinates to pixels.
  PollResult Drain(RawInput& input, const SurfaceSize& size);

 private:
  void QueueFinger(RawInput& input, const SDL_TouchFingerEvent& event, const SurfaceSize& size);

  FingerIds fingers_;
};

}  // namespace engine

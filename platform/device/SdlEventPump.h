#pragma once
// Turns SDL's queued events into the engine's raw input: pointer positions in drawable
// pixels with the origin at the bottom-left, mouse buttons 0 left / 1 right / 2 middle,
// wheel steps, touches, keys and text. Needs SDL's event subsystem running.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/SurfaceSize.h"
#include "platform/math/Math.h"

struct SDL_TouchFingerEvent;

namespace engine {

class SdlEventPump {
 public:
  /// Drains SDL's event queue into `input`; `size` converts window coordinates to pixels.
  PollResult Drain(RawInput& input, const SurfaceSize& size);

 private:
  void QueueFinger(RawInput& input, const SDL_TouchFingerEvent& event, const SurfaceSize& size);

  class FingerIds {
   public:
    /// The engine's id for an SDL finger: the lowest free one when it first touches.
    int Acquire(std::int64_t sdlFinger);
    void Release(std::int64_t sdlFinger);

   private:
    std::vector<std::optional<std::int64_t>> slots_;  // index = engine finger id
  };

  FingerIds fingers_;
};

/// A point in window coordinates (origin top-left) as drawable pixels (origin bottom-left).
Vector2 WindowPointToPixels(float x, float y, const SurfaceSize& size);

}  // namespace engine

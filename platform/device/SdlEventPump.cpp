/*
 * Empties SDL's event queue once per call and translates each event it knows into a RawInput call.
 * Drain dispatches by event type to the small Queue helpers, which convert positions, buttons and
 * keys. Touches go through fingers_, the only state kept between calls, so that a finger keeps its
 * id from touch to lift.
 */
#include "platform/device/SdlEventPump.h"

#include <SDL.h>

#include "platform/device/SdlKeyMap.h"
#include "platform/input/RawInput.h"

namespace engine {
namespace {

// Extra buttons, such as the side buttons of a mouse, give nullopt, and their events are dropped.
std::optional<int> EngineMouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

void QueueMouseButton(RawInput& input, const SDL_MouseButtonEvent& event, const SurfaceSize& size) {
  const std::optional<int> button = EngineMouseButton(event.button);
  if (!button) return;
  // The position goes in ahead of the button, so the press or release happens where the click was
  // made.
  input.QueuePointerMove(WindowPointToPixels(float(event.x), float(event.y), size));
  input.QueuePointerButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
}

void QueueWheel(RawInput& input, const SDL_MouseWheelEvent& event) {
  // A flipped device reports the opposite sign; 1.5 steps become -1.5, which undoes it.
  const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  input.QueueScroll(event.preciseY * flip);
}

void QueueKey(RawInput& input, const SDL_KeyboardEvent& event) {
  if (event.repeat) return;  // held keys report one down, not the OS's auto-repeat
  const KeyCode key = KeyCodeFromSdl(event.keysym.sym);
  if (key != KeyCode::None) input.QueueKey(key, event.type == SDL_KEYDOWN);
}

TouchPhase PhaseOf(Uint32 type) {
  switch (type) {
    case SDL_FINGERDOWN: return TouchPhase::Began;
    case SDL_FINGERUP: return TouchPhase::Ended;
    default: return TouchPhase::Moved;
  }
}

}  // namespace

// A quit request does not stop the loop: the events behind it are still delivered, and the result
// is returned once the queue is empty.
PollResult SdlEventPump::Drain(RawInput& input, const SurfaceSize& size) {
  PollResult result = PollResult::Continue;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: result = PollResult::QuitRequested; break;
      // Touch screens also report SDL's mouse events synthesised from the first finger,
      // so code that reads only the pointer works on phones too.
      case SDL_MOUSEMOTION:
        input.QueuePointerMove(WindowPointToPixels(float(event.motion.x), float(event.motion.y), size));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: QueueMouseButton(input, event.button, size); break;
      case SDL_MOUSEWHEEL: QueueWheel(input, event.wheel); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: QueueKey(input, event.key); break;
      case SDL_TEXTINPUT: input.QueueText(event.text.text); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: QueueFinger(input, event.tfinger, size); break;
      default: break;
    }
  }
  return result;
}

// The y axis is turned over: y = 0.25 on a drawable 960 pixels high gives 0.75 * 960 = 720 from
// the bottom.
void SdlEventPump::QueueFinger(RawInput& input, const SDL_TouchFingerEvent& event, const SurfaceSize& size) {
  // Finger coordinates are normalised to the window: 0..1 from the top-left.
  const Vector2 pixels(event.x * float(size.drawableWidth), (1.0f - event.y) * float(size.drawableHeight));
  input.QueueTouch(fingers_.Acquire(event.fingerId), PhaseOf(event.type), pixels);
  // Released only after the Ended touch is queued, so that touch still carries the finger's id;
  // the next new finger may then reuse it.
  if (event.type == SDL_FINGERUP) fingers_.Release(event.fingerId);
}

}  // namespace engine

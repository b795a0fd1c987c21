#pragma once
// What the event system tells a pointer handler.

#include "platform/math/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
  Vector2 position{0};       // screen pixels, origin bottom-left
  Vector2 delta{0};          // movement since the previous frame
  Vector2 pressPosition{0};  // where the press began
  float scrollDelta = 0;     // wheel steps, for scroll handlers
  /// The graphic's object under the pointer, or nullptr.
  GameObject* target = nullptr;
};

}  // namespace engine

#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left), as min and max corners.

#include <algorithm>

#include "platform/math/Math.h"

namespace engine {

struct UiRect {
  Vector2 min{0};
  Vector2 max{0};

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vector2& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  /// The overlap of two rectangles; empty (max below min) when they do not meet.
  UiRect Intersect(const UiRect& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

}  // namespace engine

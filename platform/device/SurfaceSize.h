#pragma once
// A window's size in screen units and its drawable size in pixels; they differ on
// high-DPI displays.

#include "platform/math/Math.h"

namespace engine {

struct SurfaceSize {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
};

/// A point in window coordinates (origin top-left) as drawable pixels (origin bottom-left).
inline Vector2 WindowPointToPixels(float x, float y, const SurfaceSize& size) {
  const float scaleX = size.windowWidth > 0 ? float(size.drawableWidth) / float(size.windowWidth) : 1.0f;
  const float scaleY = size.windowHeight > 0 ? float(size.drawableHeight) / float(size.windowHeight) : 1.0f;
  return {x * scaleX, float(size.drawableHeight) - y * scaleY};
}

}  // namespace engine

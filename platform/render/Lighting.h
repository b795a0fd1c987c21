#pragma once
// The scene's light for the plain lit look: one directional light and a hemisphere
// ambient that blends from the ground colour (facing down) to the sky colour (facing up).
// Colours are sRGB as authored.

#include "platform/math/Math.h"

namespace engine {

struct Lighting {
  /// The direction the light travels in world space (from above, over the viewer's left shoulder).
  Vector3 direction{0.35f, -0.55f, 0.75f};
  Color lightColor{1.0f, 0.97f, 0.92f, 1};
  float intensity = 1.0f;
  Color skyColor{0.62f, 0.66f, 0.72f, 1};
  Color groundColor{0.36f, 0.33f, 0.31f, 1};
};

}  // namespace engine

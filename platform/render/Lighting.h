#pragma once
// The studio light every lit shader shares: a warm key light that casts the soft
// shadow, a cool fill from the other side, a rim light from behind that outlines the
// silhouette, a hemisphere ambient from the ground colour (facing down) to the sky
// colour (facing up), and a generated studio environment (the same gradient with two
// soft boxes) for reflections. Colours are sRGB as authored; directions are the way the
// light travels, in world space.

#include "platform/math/Math.h"

namespace engine {

struct DirectionalLight {
  Vector3 direction{0, -1, 0};
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
};

struct Lighting {
  /// From above, over the viewer's left shoulder, towards a model facing the camera.
  DirectionalLight key{{0.45f, -0.6f, 0.65f}, {1.0f, 0.96f, 0.9f, 1}, 2.4f};
  /// From the viewer's right, lower and softer.
  DirectionalLight fill{{-0.7f, -0.2f, 0.55f}, {0.85f, 0.9f, 1.0f, 1}, 0.55f};
  /// From behind and above, towards the camera.
  DirectionalLight rim{{-0.2f, -0.45f, -0.85f}, {1.0f, 0.95f, 0.98f, 1}, 1.6f};
  Color skyColor{0.80f, 0.80f, 0.86f, 1};
  Color groundColor{0.50f, 0.44f, 0.44f, 1};
  float ambientIntensity = 0.55f;
  /// Strength of the environment's reflections.
  float reflectionIntensity = 1.0f;
  /// How dark the key light's shadow is (0: no shadow, 1: black).
  float shadowStrength = 0.6f;
  /// Width of the shadow's soft edge, in shadow-map texels.
  float shadowSoftness = 2.5f;
  /// Whether a camera that sees shadow casters also draws the studio floor under them:
  /// invisible but for their shadow and a soft contact shade of floorShade's colour and alpha.
  bool studioFloor = true;
  Color floorShade{0.35f, 0.25f, 0.28f, 0.22f};
  /// Exposure applied before tone mapping.
  float exposure = 1.0f;
};

}  // namespace engine

#pragma once
// Small easing helpers the part builders shape their outlines with.

#include <algorithm>
#include <cmath>

namespace assetgen {

inline constexpr float kPi = 3.14159265f;

/// 0 below edge0, 1 above edge1 (either order), smooth in between.
inline float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// Smooth maximum of two values over a band of width k.
inline float SmoothMax(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (a - b) / k, 0.0f, 1.0f);
  return b + (a - b) * h + k * h * (1.0f - h);
}

}  // namespace assetgen

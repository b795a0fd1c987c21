#pragma once
// Signed-distance primitives (negative inside) and the smooth union that blends them
// into one organic surface. Ellipsoids use the usual first-order approximation, which
// is exact on the surface and close enough near it for extraction and fitting.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace assetgen::sdf {

inline float Sphere(const glm::vec3& p, const glm::vec3& centre, float radius) {
  return glm::length(p - centre) - radius;
}

inline float Ellipsoid(const glm::vec3& p, const glm::vec3& centre, const glm::vec3& radii) {
  const glm::vec3 q = p - centre;
  const float k0 = glm::length(q / radii);
  const float k1 = glm::length(q / (radii * radii));
  return k1 > 1e-12f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, std::min(radii.y, radii.z));
}

/// A capsule whose radius changes linearly from ra at a to rb at b.
inline float RoundCone(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float ra,
                       float rb) {
  const glm::vec3 ba = b - a;
  const float l2 = glm::dot(ba, ba);
  const float rr = ra - rb;
  const float a2 = l2 - rr * rr;
  const float il2 = 1.0f / l2;
  const glm::vec3 pa = p - a;
  const float y = glm::dot(pa, ba);
  const float z = y - l2;
  const glm::vec3 xv = pa * l2 - ba * y;
  const float x2 = glm::dot(xv, xv);
  const float y2 = y * y * l2;
  const float z2 = z * z * l2;
  const float k = (rr < 0.0f ? -1.0f : 1.0f) * rr * rr * x2;
  if ((z < 0.0f ? -1.0f : 1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
  if ((y < 0.0f ? -1.0f : 1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
  return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

/// Polynomial smooth minimum: blends two distances over a band of width k.
inline float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

}  // namespace assetgen::sdf

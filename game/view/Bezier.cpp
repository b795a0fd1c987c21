/*
 * Evaluates Bézier curves directly from their Bernstein weights, and their derivatives by t
 * without normalizing them.
 */
#include "game/view/Bezier.h"

namespace game::bezier {

using engine::Vector3;

Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
  t = engine::Clamp01(t);
  const float u = 1 - t;
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25; they sum to 1 for any t, so the point stays
  // within the hull of the control points.
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
  t = engine::Clamp01(t);
  return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  t = engine::Clamp01(t);
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  t = engine::Clamp01(t);
  const float u = 1 - t;
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace game::bezier

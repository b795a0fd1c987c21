#pragma once
// Internal to platform/physics: an exact ray test against a convex hull. Bullet's own
// ray-versus-convex casts stop within about a centimetre of the shape, which on hulls a few
// centimetres wide reports hits beside them.

#include <vector>

#include "platform/math/Math.h"

namespace engine {

/// A face plane of a convex hull: points x inside satisfy dot(normal, x) + offset <= 0.
struct HullPlane {
  Vector3 normal{0};
  float offset = 0;
};

/// The face planes of the convex hull of `points` (empty for fewer than four non-flat points).
std::vector<HullPlane> HullPlanes(const std::vector<Vector3>& points);

/// Where the segment from `from` to `to` enters the hull, as a fraction of its length, and
/// the outward normal of the face it enters through; false when it misses or starts inside.
bool SegmentEntersHull(const std::vector<HullPlane>& planes, const Vector3& from, const Vector3& to, float& fraction,
                       Vector3& normal);

}  // namespace engine

#pragma once
// Internal to platform/physics: conversions between engine math and Bullet's.

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/math/Math.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

/// A scale Bullet can divide by: each component keeps its sign but is at least 1e-6 in size.
inline Vector3 DivisibleScale(const Vector3& scale) {
  constexpr float kSmallest = 1e-6f;
  Vector3 safe = scale;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(safe[axis]) < kSmallest) safe[axis] = std::signbit(safe[axis]) ? -kSmallest : kSmallest;
  }
  return safe;
}

}  // namespace engine

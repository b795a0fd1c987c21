#pragma once
// Internal to platform/physics: what a collider puts into the Bullet world.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/math/Math.h"

namespace engine {

/// A Bullet shape together with the data it points into.
class ColliderShape {
 public:
  virtual ~ColliderShape() = default;
  virtual btCollisionShape& shape() = 0;
  /// Applies the object's world scale; shapes that cannot stretch take what fits best.
  virtual void SetScale(const Vector3& scale) = 0;
  /// A ray hit's world normal from Bullet's; shapes whose scaling Bullet leaves out of the
  /// normal correct it here.
  virtual Vector3 HitNormal(const Vector3& bulletNormal, const Quaternion& /*rotation*/) const {
    return bulletNormal;
  }
  /// Checks a hit Bullet reported on this shape, placed at `world`, for the segment `from`
  /// to `to`: false drops it, true keeps it with `fraction` and the world `normal` made exact.
  /// Shapes whose Bullet ray test is exact keep it as it is.
  virtual bool RefineRayHit(const btTransform& /*world*/, const btVector3& /*from*/, const btVector3& /*to*/,
                            btScalar& /*fraction*/, btVector3& /*normal*/) const {
    return true;
  }
  /// The shape owning a Bullet shape: its user pointer, set by shapes that refine ray hits.
  static const ColliderShape* Owner(const btCollisionShape& shape) {
    return static_cast<const ColliderShape*>(shape.getUserPointer());
  }
};

/// The collision object of a collider and its current shape (none: nothing to hit).
struct ColliderBody {
  btCollisionObject object;
  std::unique_ptr<ColliderShape> shape;
  Matrix4x4 placedFrom{0};  // the world matrix the pose was last taken from
  Quaternion rotation{kIdentity};
  bool inBulletWorld() const { return object.getBroadphaseHandle() != nullptr; }
};

}  // namespace engine

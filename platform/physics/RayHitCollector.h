#pragma once
// Internal to platform/physics: a Bullet ray callback that keeps either the closest hit or
// the closest hit on each collider, among colliders on the masked layers.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine {

class RayHitCollector : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;  // world space, as Bullet reports it
    int triangleIndex;
  };

  /// `from` and `to` are the segment given to Bullet's ray test, for shapes that refine hits.
  RayHitCollector(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers,
                  bool allColliders);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  const std::vector<Hit>& hits() const { return hits_; }

 private:
  btVector3 from_;
  btVector3 to_;
  std::uint32_t layerMask_;
  bool hitTriggers_;
  bool allColliders_;
  std::vector<Hit> hits_;
};

}  // namespace engine

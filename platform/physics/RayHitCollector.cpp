/*
 * Filters and stores what Bullet's ray test finds. needsCollision drops colliders by trigger flag
 * and layer before their shapes are tested, and addSingleResult then lets the shape correct or
 * reject each hit. The fraction it returns tells Bullet how far along the segment to keep looking.
 */
#include "platform/physics/RayHitCollector.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"

namespace engine {

RayHitCollector::RayHitCollector(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                                 bool hitTriggers, bool allColliders)
    : from_(from), to_(to), layerMask_(layerMask), hitTriggers_(hitTriggers), allColliders_(allColliders) {}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* collider = static_cast<const Collider*>(object->getUserPointer());
  if (collider->isTrigger() && !hitTriggers_) return false;
  // Bit n of the mask stands for layer n: layer 3 passes a mask of 8, since 8 >> 3 is 1.
  return (layerMask_ >> collider->gameObject().layer()) & 1u;
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_collisionObject;
  btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  btScalar fraction = result.m_hitFraction;
  if (const ColliderShape* owner = ColliderShape::Owner(*object->getCollisionShape());
      owner && !owner->RefineRayHit(object->getWorldTransform(), from_, to_, fraction, normal)) {
    return m_closestHitFraction;  // a hit beside the shape: keep looking
  }
  const Hit hit{object, fraction, normal,
                result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1};
  m_collisionObject = object;
  if (!allColliders_) {
    // Bullet only reports hits nearer than the fraction returned; a refined one may lie behind.
    if (fraction >= m_closestHitFraction && !hits_.empty()) return m_closestHitFraction;
    // Shortens the rest of the search. If 0.40 is stored and a hit reported at 0.39 is refined to
    // 0.41, the test above keeps the stored one.
    m_closestHitFraction = hit.fraction;
    hits_.assign(1, hit);
    return m_closestHitFraction;
  }
  // The closest fraction is left alone in this mode, so colliders behind this one are still found.
  // A mesh can report several triangles, of which the nearest is kept.
  const auto same = std::find_if(hits_.begin(), hits_.end(), [&](const Hit& h) { return h.object == object; });
  if (same == hits_.end()) hits_.push_back(hit);
  else if (hit.fraction < same->fraction) *same = hit;
  return m_closestHitFraction;
}

}  // namespace engine

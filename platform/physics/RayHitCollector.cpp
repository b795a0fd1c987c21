#include "platform/physics/RayHitCollector.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

RayHitCollector::RayHitCollector(std::uint32_t layerMask, bool hitTriggers, bool allColliders)
    : layerMask_(layerMask), hitTriggers_(hitTriggers), allColliders_(allColliders) {}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* collider = static_cast<const Collider*>(object->getUserPointer());
  if (collider->isTrigger() && !hitTriggers_) return false;
  return (layerMask_ >> collider->gameObject().layer()) & 1u;
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_collisionObject;
  const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  const Hit hit{object, result.m_hitFraction, normal,
                result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1};
  m_collisionObject = object;
  if (!allColliders_) {
    // Bullet only reports hits nearer than the fraction returned, so this one is the closest.
    m_closestHitFraction = hit.fraction;
    hits_.assign(1, hit);
    return m_closestHitFraction;
  }
  const auto same = std::find_if(hits_.begin(), hits_.end(), [&](const Hit& h) { return h.object == object; });
  if (same == hits_.end()) hits_.push_back(hit);
  else if (hit.fraction < same->fraction) *same = hit;
  return m_closestHitFraction;
}

}  // namespace engine

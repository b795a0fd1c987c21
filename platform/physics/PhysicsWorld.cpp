/*
 * Keeps a Bullet collision world in step with the registered colliders and answers ray casts and
 * trigger steps from it. Add and Remove maintain the collider list, and Sync brings one collider's
 * Bullet object up to date; Simulate and CastRay sync the whole list before they read the world.
 * Simulate narrows broadphase pairs to touching ones and hands them to the trigger tracker. The
 * public casts all end in CastRay. Serial numbers give colliders an order that does not depend on
 * their addresses.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/RayHitCollector.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/TriggerTracker.h"

namespace engine {
namespace {

// The user pointer must have been stored as a Collider*, since a cast back from void* does not
// adjust for a derived type.
Collider& ColliderOf(const btCollisionObject* object) { return *static_cast<Collider*>(object->getUserPointer()); }

/// The broadphase tracks only pairs that can raise trigger events.
class TriggerPairFilter : public btOverlapFilterCallback {
 public:
  // Bullet asks this when it adds a pair, so a pair it already holds does not react to a changed
  // trigger flag until the object is filed again.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const Collider& first = ColliderOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Collider& second = ColliderOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return (first.isTrigger() || second.isTrigger()) && &first.gameObject() != &second.gameObject();
  }
};

/// The part [enter, exit] of a ray inside a box, if the ray meets it at all.
bool ClipRayToBox(const Ray& ray, const btVector3& lo, const btVector3& hi, float& enter, float& exit) {
  enter = -std::numeric_limits<float>::infinity();
  exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    // The ray runs along this slab, so it is inside for its whole length or not at all; dividing
    // by such a small number could overflow.
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    // A negative direction meets the far side first. With origin 5, direction -0.5 and a box from
    // -1 to 1, t0 = 12 and t1 = 8 are swapped to 8 and 12.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  return enter <= exit;
}

}  // namespace

// The world holds pointers to the members declared above it, so they must be constructed before it
// and destroyed after it.
struct PhysicsWorld::Backend {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  TriggerPairFilter pairFilter;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<Collider*> colliders;  // registration order
  // Raised by each Add, so a collider that leaves and comes back gets a new number.
  std::uint64_t lastSerial = 0;
  TriggerTracker triggers;

  Backend() { world.getPairCache()->setOverlapFilterCallback(&pairFilter); }
};

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<Backend>()) {}

// Colliders may outlive the world, so their back pointers are cleared. No exit events are raised
// here.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : backend_->colliders) {
    if (collider->body_->inBulletWorld()) backend_->world.removeCollisionObject(&collider->body_->object);
    collider->world_ = nullptr;
  }
}

std::size_t PhysicsWorld::colliderCount() const { return backend_->colliders.size(); }

// A collider that is already in a world, this one or another, stays where it is.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.serial_ = ++backend_->lastSerial;
  collider.refilePending_ = true;  // filed into Bullet at the next sync, once its settings are in
  backend_->colliders.push_back(&collider);
}

// Forget comes last because it may run exit handlers, and these must find the collider already out
// of Bullet and the list.
void PhysicsWorld::Remove(Collider& collider, bool notifyPartners) {
  if (collider.world_ != this) return;
  if (collider.body_->inBulletWorld()) backend_->world.removeCollisionObject(&collider.body_->object);
  std::erase(backend_->colliders, &collider);
  collider.world_ = nullptr;
  backend_->triggers.Forget({collider.serial_, &collider}, notifyPartners);
}

// An outdated shape or a pending refile takes the object out of Bullet and puts it back, which
// also makes the broadphase form its pairs afresh. Otherwise only a changed placement refreshes
// its bounding box. It leaves before the shape is rebuilt, so Bullet never holds it during the
// swap.
void PhysicsWorld::Sync(Collider& collider) {
  ColliderBody& body = *collider.body_;
  const bool reshape = collider.ShapeOutdated();
  if (reshape || collider.refilePending_) {
    if (body.inBulletWorld()) backend_->world.removeCollisionObject(&body.object);
    if (reshape) collider.RebuildShape();
    else collider.PlaceBody();
    collider.refilePending_ = false;
    // A collider without a shape stays registered and counted, but Bullet does not see it.
    if (body.shape) backend_->world.addCollisionObject(&body.object);
  } else if (collider.PlaceBody() && body.inBulletWorld()) {
    backend_->world.updateSingleAabb(&body.object);
  }
}

void PhysicsWorld::SyncAll() {
  for (Collider* collider : backend_->colliders) Sync(*collider);
}

void PhysicsWorld::Simulate() {
  SyncAll();
  // Broadphase only: the pairs it keeps (the filter admits trigger pairs) are tested here.
  backend_->world.computeOverlappingPairs();

  std::vector<TriggerTracker::Pair> touching;
  const btBroadphasePairArray& pairs = backend_->world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto& objectA = *static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // The broadphase only knows that bounding boxes overlap; the shapes themselves may still be
    // apart.
    if (!ShapesTouch(objectA, objectB)) continue;
    Collider* a = &ColliderOf(&objectA);
    Collider* b = &ColliderOf(&objectB);
    // Gives a pair one form whichever way round Bullet lists it: serials 7 and 3 become 3 and 7.
    // Otherwise a reversed pair would look to the tracker like one exit and one enter.
    if (a->serial_ > b->serial_) std::swap(a, b);
    touching.push_back({{a->serial_, a}, {b->serial_, b}});
  }
  // Trigger handlers run inside this call and may add or remove colliders, so it must stay outside
  // the loops above.
  backend_->triggers.Update(std::move(touching));
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit) {
  std::vector<RaycastHit> hits;
  CastRay(ray, maxDistance, layerMask, false, hits);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  CastRay(ray, maxDistance, layerMask, true, hits);
  return hits;
}

bool PhysicsWorld::Linecast(const Vector3& from, const Vector3& to, std::uint32_t layerMask, RaycastHit* hit) {
  const float length = glm::length(to - from);
  // Equal points give no direction. Written as a negation, the test also turns away NaN, as do the
  // ones in CastRay.
  if (!(length > 0)) return false;
  return Raycast(Ray(from, (to - from) / length), length, layerMask, hit);
}

void PhysicsWorld::CastRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool allHits,
                           std::vector<RaycastHit>& hits) {
  const float directionLength = glm::length(ray.direction);
  if (!(maxDistance > 0) || !(directionLength > 0)) return;
  SyncAll();
  if (backend_->world.getNumCollisionObjects() == 0) return;

  // Cast only the stretch inside the box around every collider: an unlimited or huge
  // length would cost Bullet's float fractions their precision.
  const Ray unitRay(ray.origin, ray.direction / directionLength);
  btVector3 lo, hi;
  backend_->broadphase.getBroadphaseAabb(lo, hi);
  // Gives flat boxes some depth. A box of no height at y = 0 becomes -1 to 1, so a ray straight
  // down from y = 10 is cast over 9 to 11, where 10 to 10 would leave no segment.
  const btVector3 pad(1, 1, 1);
  float enter = 0, exit = 0;
  if (!ClipRayToBox(unitRay, lo - pad, hi + pad, enter, exit) || exit < 0) return;
  // An origin inside the box gives a negative enter, and the cast must not begin behind the
  // origin.
  const float start = std::max(enter, 0.0f);
  const float end = std::min(exit, maxDistance);
  if (start >= end) return;
  const btVector3 from = ToBullet(unitRay.GetPoint(start));
  const btVector3 to = ToBullet(unitRay.GetPoint(end));

  RayHitCollector collector(from, to, layerMask, queriesHitTriggers_, allHits);
  backend_->world.rayTest(from, to, collector);
  for (const RayHitCollector::Hit& found : collector.hits()) {
    Collider& collider = ColliderOf(found.object);
    const ColliderBody& body = *collider.body_;
    RaycastHit& hit = hits.emplace_back();
    hit.point = FromBullet(from.lerp(to, found.fraction));
    hit.normal = glm::normalize(body.shape->HitNormal(FromBullet(found.normal), body.rotation));
    // Fractions count from the clipped start, not the ray's origin: with start 4, end 14 and
    // fraction 0.25 the distance is 6.5.
    hit.distance = start + found.fraction * (end - start);
    hit.collider = &collider;
    hit.gameObject = &collider.gameObject();
    hit.triangleIndex = found.triangleIndex;
  }
  // Equal distances fall back to the serial, so ties come out in registration order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->serial_ < b.collider->serial_;
  });
}

}  // namespace engine

#pragma once
// Collision world of the engine (Bullet collision detection, no dynamics): the colliders
// of active objects, ray and line casts filtered by layer masks, and trigger events
// delivered after each fixed step. Colliders register themselves; the world syncs them
// with their transforms before every query and every step.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  /// A layer mask that selects every layer.
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Whether ray and line casts hit trigger colliders (default true).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  /// One fixed step: colliders follow their transforms, then trigger events are delivered.
  void Simulate();

  /// The closest collider on a layer of `layerMask` within `maxDistance` (infinity or any
  /// large number for no limit) along `ray`; fills `hit` when given.
  bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit = nullptr);
  /// Every collider the ray crosses, one hit each (its closest), nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask);
  /// The collider met first on the segment from `from` to `to`.
  bool Linecast(const Vector3& from, const Vector3& to, std::uint32_t layerMask, RaycastHit* hit = nullptr);

  /// Colliders currently in the world.
  std::size_t colliderCount() const;

 private:
  friend class Collider;
  struct Backend;

  void Add(Collider& collider);
  /// Takes the collider out; its trigger partners hear the exit unless it is half destroyed.
  void Remove(Collider& collider, bool notifyPartners = true);
  /// Brings one collider's Bullet object up to date with its settings and transform.
  void Sync(Collider& collider);
  void SyncAll();
  void CastRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool allHits,
               std::vector<RaycastHit>& hits);

  std::unique_ptr<Backend> backend_;
  bool queriesHitTriggers_ = true;
};

}  // namespace engine

#pragma once
// Collision world of the engine: colliders, ray and line casts, trigger events.

namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: colliders follow their transforms, then trigger events are delivered.
  void Simulate();
};

}  // namespace engine

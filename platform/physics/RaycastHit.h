#pragma once
// What a ray or line cast hit.

#include "platform/math/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Vector3 point{0};
  /// Surface normal at the hit, facing the ray's origin side.
  Vector3 normal{0};
  /// From the ray's origin to the hit.
  float distance = 0;
  Collider* collider = nullptr;
  /// The collider's object.
  GameObject* gameObject = nullptr;
  /// Index of the hit triangle in a mesh collider's mesh (all sub-meshes in order); -1 otherwise.
  int triangleIndex = -1;
};

}  // namespace engine

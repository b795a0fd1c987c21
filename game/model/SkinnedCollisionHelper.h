#pragma once
// Keeps the mesh collider of a skinned dress part shaped like the posed mesh: on its
// first frame it sorts the vertices by the bones that move them, and each time
// `forceUpdate` is raised it rebuilds the collision mesh once, on its next frame.

#include <memory>
#include <vector>

#include "game/model/CWeightList.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Mesh;
class MeshCollider;
}  // namespace engine

namespace game {

class SkinnedCollisionHelper : public engine::Component {
  ENGINE_COMPONENT(SkinnedCollisionHelper)

 public:
  void Start() override;
  void Update() override;
  /// Poses the collision mesh from the bones' current transforms and hands it to the collider.
  void UpdateCollisionMesh();

  bool forceUpdate = false;
  std::vector<CWeightList> nodeWeights;
  std::vector<engine::Vector3> newVert;
  std::shared_ptr<engine::Mesh> mesh;
  engine::ObjectRef<engine::MeshCollider> collide;
};

}  // namespace game

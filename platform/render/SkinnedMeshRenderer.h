#pragma once
// Draws a skinned mesh: a mesh whose vertices follow bones through their bind poses.
// Holds the bones (scene transforms, in the mesh's bone order) and the root bone, and can
// bake the posed vertices on the CPU (colliders and captures use that). Until the GPU
// skinning pass exists it draws the shared mesh as authored, which for the game's parts
// is the posed shape.

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer)

 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::vector<Transform*>& bones() const { return bones_; }
  void SetBones(std::vector<Transform*> bones) { bones_ = std::move(bones); }
  Transform* rootBone() const { return rootBone_; }
  void SetRootBone(Transform* rootBone) { rootBone_ = rootBone; }

  /// Writes the posed vertices, in this renderer's local space, into `target` (with the
  /// shared mesh's triangles and uvs). Bones that are missing leave their weight out.
  void BakeMesh(Mesh& target) const;

  std::shared_ptr<const Mesh> drawnMesh() const override { return mesh_; }
  void RemapReferences(const ObjectMap& map) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Transform*> bones_;
  Transform* rootBone_ = nullptr;
};

}  // namespace engine

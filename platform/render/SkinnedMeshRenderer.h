#pragma once
// Draws a skinned mesh: a mesh whose vertices follow bones through their bind poses.
// Holds the bones (scene transforms, in the mesh's bone order) and the root bone. The
// drawn shape is skinned on the CPU, once per change of pose, with the same code that
// bakes the posed copy for colliders (BakeMesh), so what is seen is what is hit. In the
// rest pose (every bone where its bind pose puts it) the shared mesh is drawn as it is.

#include <memory>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/render/MeshSkinning.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer)

 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::vector<Transform*>& bones() const { return bones_; }
  void SetBones(std::vector<Transform*> bones) { bones_ = std::move(bones); }
  Transform* rootBone() const { return rootBone_; }
  void SetRootBone(Transform* rootBone) { rootBone_ = rootBone; }

  /// Writes the posed vertices and normals, in this renderer's local space, into `target`
  /// (with the shared mesh's triangles and uvs). Bones that are missing leave their weight out.
  void BakeMesh(Mesh& target) const;

  /// The shared mesh in the rest pose, else the skinned copy for the current pose.
  std::shared_ptr<const Mesh> drawnMesh() const override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  SkinningPose CurrentPose() const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<Transform*> bones_;
  ObjectRef<Transform> rootBone_;

  // The last skinned shape and what it was made from.
  mutable std::shared_ptr<Mesh> skinned_;
  mutable SkinningPose skinnedPose_;
  mutable const Mesh* skinnedSource_ = nullptr;
  mutable std::uint64_t skinnedSourceVersion_ = 0;
};

}  // namespace engine

#pragma once
// A collider shaped like a mesh. Triangle meshes (BVH) suit large surfaces such as dress
// parts and are hit by rays from either side; `convex` wraps the vertices in their convex
// hull instead, which suits small objects and collides with other triangle meshes. The
// shape is rebuilt when the mesh is replaced or its version() changes.

#include <memory>

#include "platform/core/TriangleSource.h"
#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)

 public:
  MeshCollider() = default;

  /// The mesh the shape follows (shared with renderers); null collides with nothing.
  const std::shared_ptr<const TriangleSource>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<const TriangleSource> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  /// Reads "convex" and "isTrigger".
  void Configure(const ComponentSettings& settings) override;

 protected:
  std::unique_ptr<ColliderShape> BuildShape() override;
  std::uint64_t ShapeSourceVersion() const override { return sharedMesh_ ? sharedMesh_->version() : 0; }

 private:
  std::shared_ptr<const TriangleSource> sharedMesh_;
  bool convex_ = false;
};

}  // namespace engine

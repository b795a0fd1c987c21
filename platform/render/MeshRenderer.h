#pragma once
// Draws a mesh with the renderer's materials, sub-mesh i with material slot i, at its
// object's transform.

#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  std::shared_ptr<const Mesh> drawnMesh() const override { return mesh_; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine

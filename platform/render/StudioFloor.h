#pragma once
// The floor of the studio: a disc under the shadow casters a camera sees, drawn with the
// "ShadowCatcher" shader so it shows only their soft shadow over the backdrop.

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class Material;
class Mesh;

class StudioFloor {
 public:
  StudioFloor();

  /// Places the disc under `casters` (world bounds): at their lowest point, wide enough
  /// for the shadow to fade out on it. The world matrix of the disc.
  static Matrix4x4 Placement(const std::vector<Bounds>& casters);
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  Material& material() { return *material_; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine

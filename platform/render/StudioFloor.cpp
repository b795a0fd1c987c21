/*
 * Builds a flat square with its material and computes where it goes under a set of casters. The
 * mesh is made once at unit size; Placement supplies the scale and position as a matrix and
 * touches no state.
 */
#include "platform/render/StudioFloor.h"

#include <limits>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
namespace {

constexpr float kFloorSpread = 1.6f;  // the disc's radius in caster half-widths

std::shared_ptr<const Mesh> UnitFloor() {
  auto mesh = std::make_shared<Mesh>("StudioFloor");
  mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  mesh->SetNormals({vec3::up, vec3::up, vec3::up, vec3::up});
  mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);  // clockwise seen from above
  return mesh;
}

}  // namespace

StudioFloor::StudioFloor() : mesh_(UnitFloor()), material_(std::make_shared<Material>("ShadowCatcher")) {
  material_->SetName("StudioFloor");
}

Matrix4x4 StudioFloor::Placement(const std::vector<Bounds>& casters) {
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Bounds& b : casters) lo = glm::min(lo, b.min()), hi = glm::max(hi, b.max());
  const Vector3 centre((lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f);
  // The largest extent counts, height included: a caster 1 wide, 1 deep and 2 high gives 2 × 0.5 ×
  // 1.6 = 1.6. `casters` must not be empty, as lo and hi start inverted.
  const float radius = std::max(std::max(hi.x - lo.x, hi.z - lo.z), hi.y - lo.y) * 0.5f * kFloorSpread;
  return TRS(centre, kIdentity, Vector3(radius, 1, radius));
}

}  // namespace engine

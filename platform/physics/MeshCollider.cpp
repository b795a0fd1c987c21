/*
 * Builds Bullet shapes from a shared mesh, either as a triangle BVH or as a convex hull. The
 * setters only mark the shape as outdated; BuildShape later checks the mesh data and picks one of
 * the two shape classes. Each class keeps its geometry unscaled and applies the object's scale on
 * top, so a new scale does not need a new BVH or hull. Ray results therefore have to be converted
 * between the unscaled shape and the world.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/ConvexRay.h"

namespace engine {
namespace {

std::vector<float> Flatten(const std::vector<Vector3>& vertices) {
  std::vector<float> flat;
  flat.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
  return flat;
}

/// Bullet keeps pointers into the vertex and index copies, so they live here beside it.
class TriangleMeshShape final : public ColliderShape {
 public:
  // The indices must already be checked against the vertex count, as BuildShape does. One or two
  // left over at the end are ignored: 7 indices give 2 triangles.
  TriangleMeshShape(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles)
      : positions_(Flatten(vertices)),
        indices_(triangles.begin(), triangles.end()),
        triangles_(int(indices_.size() / 3), indices_.data(), 3 * sizeof(int), int(vertices.size()),
                   positions_.data(), 3 * sizeof(float)),
        bvh_(&triangles_, /*useQuantizedAabbCompression=*/true),
        scaled_(&bvh_, btVector3(1, 1, 1)) {}

  btCollisionShape& shape() override { return scaled_; }
  void SetScale(const Vector3& scale) override {
    scale_ = DivisibleScale(scale);
    scaled_.setLocalScaling(ToBullet(scale_));
  }
  /// Bullet casts against the unscaled mesh and reports that mesh's normal.
  Vector3 HitNormal(const Vector3& bulletNormal, const Quaternion& rotation) const override {
    // Positions are multiplied by the scale, so normals are divided by it to stay perpendicular to
    // the surface. With scale (2, 1, 1), the normal direction (1, 1, 0) becomes (0.5, 1, 0). The
    // result is not unit length; PhysicsWorld::CastRay normalises it.
    return rotation * ((Inverse(rotation) * bulletNormal) / scale_);
  }

 private:
  // Keep this order: triangles_ points into the two arrays, bvh_ at triangles_ and scaled_ at
  // bvh_, so each must be constructed before the next.
  std::vector<float> positions_;
  std::vector<int> indices_;
  btTriangleIndexVertexArray triangles_;
  btBvhTriangleMeshShape bvh_;
  btScaledBvhTriangleMeshShape scaled_;
  Vector3 scale_{1};
};

class ConvexMeshShape final : public ColliderShape {
 public:
  // Flatten's temporary array lasts only through this initialiser, which is enough because
  // btConvexHullShape copies its points.
  explicit ConvexMeshShape(const std::vector<Vector3>& vertices)
      : hull_(Flatten(vertices).data(), int(vertices.size()), 3 * sizeof(float)) {
    hull_.optimizeConvexHull();
    hull_.setMargin(0);  // the hull is the mesh's own outline, not rounded outwards
    hull_.setUserPointer(this);
    // Taken after the optimisation and from unscaled points, so the planes match the final hull
    // and stay valid when SetScale runs.
    planes_ = HullPlanes(HullCorners());
  }
  btCollisionShape& shape() override { return hull_; }
  void SetScale(const Vector3& scale) override {
    scale_ = DivisibleScale(scale);
    hull_.setLocalScaling(ToBullet(scale_));
  }
  /// The segment goes into the unscaled hull's space, where fractions along it stay the same.
  bool RefineRayHit(const btTransform& world, const btVector3& from, const btVector3& to, btScalar& fraction,
                    btVector3& normal) const override {
    // Without planes there is nothing to refine with, so Bullet's own hit stands unchanged.
    if (planes_.empty()) return true;
    const Vector3 localFrom = FromBullet(world.invXform(from)) / scale_;
    const Vector3 localTo = FromBullet(world.invXform(to)) / scale_;
    float entered = 0;
    Vector3 face{0};
    if (!SegmentEntersHull(planes_, localFrom, localTo, entered, face)) return false;
    fraction = entered;
    // The face normal is divided by the scale, as in TriangleMeshShape, before the body's rotation
    // turns it into world space.
    normal = (world.getBasis() * ToBullet(face / scale_)).normalized();
    return true;
  }

 private:
  /// The hull's own points, fewer than the mesh's once Bullet has optimised them.
  std::vector<Vector3> HullCorners() const {
    std::vector<Vector3> corners;
    corners.reserve(std::size_t(hull_.getNumPoints()));
    for (int i = 0; i < hull_.getNumPoints(); ++i) corners.push_back(FromBullet(hull_.getUnscaledPoints()[i]));
    return corners;
  }

  btConvexHullShape hull_;
  std::vector<HullPlane> planes_;
  Vector3 scale_{1};
};

// True for an empty list too; BuildShape has already turned away lists too short for a triangle.
bool IndicesInRange(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
  return std::all_of(triangles.begin(), triangles.end(), [&](std::uint32_t i) { return i < vertexCount; });
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleSource> mesh) {
  sharedMesh_ = std::move(mesh);
  InvalidateShape();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  InvalidateShape();
}

void MeshCollider::Configure(const ComponentSettings& settings) {
  Collider::Configure(settings);
  SetConvex(settings.GetBool("convex", convex_));
}

// Null stands for a collider without a shape, which PhysicsWorld::Sync keeps out of Bullet.
std::unique_ptr<ColliderShape> MeshCollider::BuildShape() {
  if (!sharedMesh_ || sharedMesh_->vertices().empty()) return nullptr;
  const std::vector<Vector3>& vertices = sharedMesh_->vertices();
  if (convex_) return std::make_unique<ConvexMeshShape>(vertices);

  const std::vector<std::uint32_t> triangles = sharedMesh_->triangles();
  if (triangles.size() < 3) return nullptr;
  // Bullet reads vertices through these indices without a range check, so one bad index would read
  // past the array. The hull branch above uses no indices and needs no such test.
  if (!IndicesInRange(triangles, vertices.size())) {
    LogWarning("'{}': mesh '{}' has triangle indices past its {} vertices; the collider is empty",
               gameObject().name(), sharedMesh_->name(), vertices.size());
    return nullptr;
  }
  return std::make_unique<TriangleMeshShape>(vertices, triangles);
}

}  // namespace engine

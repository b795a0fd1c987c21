/*
 * Decides whether two collision objects touch, by the kinds of their shapes. Two convex shapes go
 * straight to a GJK distance query; a convex shape and a mesh run the same query for each triangle
 * near the convex shape until one touches. Nothing is stored between calls.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {
namespace {

bool ConvexPairTouches(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                       const btTransform& poseB) {
  btGjkEpaSolver2::sResults result;
  // Distance works on the shapes without their margins (a sphere is its centre), so the
  // margins come back in here. A failed GJK means the shapes just touch.
  if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(), result)) return true;
  // Two spheres of radius 0.5 and 0.3 with centres 0.7 apart touch, as 0.7 <= 0.8.
  return result.distance <= a.getMargin() + b.getMargin();
}

class TriangleToucher final : public btTriangleCallback {
 public:
  TriangleToucher(const btConvexShape& convex, const btTransform& convexInMesh)
      : convex_(convex), convexInMesh_(convexInMesh) {}

  void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
    // Bullet offers no way to end the walk from here, so the remaining triangles are passed over
    // cheaply.
    if (touching_) return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    // The default margin would give the triangle a thickness and report shapes that are only close
    // to it.
    triangle.setMargin(0);
    touching_ = ConvexPairTouches(convex_, convexInMesh_, triangle, btTransform::getIdentity());
  }
  bool touching() const { return touching_; }

 private:
  const btConvexShape& convex_;
  // A reference, so the transform must outlive the toucher, as the local one in ConvexTouchesMesh
  // does.
  const btTransform& convexInMesh_;
  bool touching_ = false;
};

bool ConvexTouchesMesh(const btConvexShape& convex, const btTransform& convexPose, const btConcaveShape& mesh,
                       const btTransform& meshPose) {
  // Bullet hands out triangles in the mesh's space and expects the search box there too. Without
  // rotation, a mesh at x = 10 and a convex shape at x = 12 put the shape at x = 2.
  const btTransform convexInMesh = meshPose.inverse() * convexPose;
  btVector3 lo, hi;
  convex.getAabb(convexInMesh, lo, hi);
  TriangleToucher toucher(convex, convexInMesh);
  mesh.processAllTriangles(&toucher, lo, hi);
  return toucher.touching();
}

}  // namespace

bool ShapesTouch(const btCollisionObject& a, const btCollisionObject& b) {
  const btCollisionShape& shapeA = *a.getCollisionShape();
  const btCollisionShape& shapeB = *b.getCollisionShape();
  if (shapeA.isConvex() && shapeB.isConvex()) {
    return ConvexPairTouches(static_cast<const btConvexShape&>(shapeA), a.getWorldTransform(),
                             static_cast<const btConvexShape&>(shapeB), b.getWorldTransform());
  }
  if (shapeA.isConvex() && shapeB.isConcave()) {
    return ConvexTouchesMesh(static_cast<const btConvexShape&>(shapeA), a.getWorldTransform(),
                             static_cast<const btConcaveShape&>(shapeB), b.getWorldTransform());
  }
  // The swapped call matches the branch above, so this recurses only once.
  if (shapeA.isConcave() && shapeB.isConvex()) return ShapesTouch(b, a);
  return false;
}

}  // namespace engine

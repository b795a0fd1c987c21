// Coarse fabric whose corners clear the body can still sink between them; the face
// push lifts such a triangle until its centre clears too, and leaves alone fabric
// tangled deep inside a limb, which lifting would only drag out into a spike.
#include <gtest/gtest.h>

#include <cmath>

#include "mesh/GarmentLoft.h"

namespace assetgen {
namespace {

constexpr float kBallRadius = 0.05f;
constexpr float kClearance = 0.0035f;

float Ball(const glm::vec3& p) { return glm::length(p) - kBallRadius; }

// One triangle with its corners exactly at the clearance above the ball's pole,
// spread by the given angle from it: the wider, the deeper its centre sinks.
Mesh CapTriangle(float spread) {
  Mesh mesh;
  for (float around : {0.0f, 2.094f, 4.189f}) {
    const glm::vec3 direction(std::sin(spread) * std::cos(around), std::cos(spread), std::sin(spread) * std::sin(around));
    mesh.AddVertex(direction * (kBallRadius + kClearance), glm::vec2(0.0f));
  }
  mesh.AddTriangle(0, 2, 1);
  return mesh;
}

glm::vec3 Centre(const Mesh& mesh) { return (mesh.positions[0] + mesh.positions[1] + mesh.positions[2]) / 3.0f; }

TEST(PushFacesClearOfBody, LiftsATriangleThatSagsBetweenClearCorners) {
  Mesh mesh = CapTriangle(0.3f);
  const DistanceField ball = Ball;
  ASSERT_LT(Ball(Centre(mesh)), kClearance - 0.002f) << "the fixture must sag";
  PushFacesClearOfBody(mesh, ball, kClearance);
  EXPECT_GE(Ball(Centre(mesh)), kClearance - 1e-4f);
  for (const glm::vec3& p : mesh.positions) EXPECT_LT(Ball(p), kClearance + 0.004f) << "lifted no further than the sag";
}

TEST(PushFacesClearOfBody, LeavesFabricTangledDeepInside) {
  Mesh mesh = CapTriangle(0.6f);
  const Mesh before = mesh;
  const DistanceField ball = Ball;
  ASSERT_LT(Ball(Centre(mesh)), 0.0f) << "the fixture must sink into the ball";
  PushFacesClearOfBody(mesh, ball, kClearance);
  EXPECT_EQ(mesh.positions, before.positions);
}

}  // namespace
}  // namespace assetgen

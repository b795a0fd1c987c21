#include "platform/storage/GltfCoordinates.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The conversion must be a change of basis: converting, then rotating or transforming,
// gives the same as transforming in glTF and converting the result.
const Vector3 kPoints[] = {{1, 2, 3}, {-0.5f, 0.25f, -4}, {0, 0, 1}};

Quaternion GltfRotation(float degrees, Vector3 axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

TEST(GltfCoordinates, PointsMirrorZ) {
  EXPECT_EQ(FromGltf(Vector3(1, 2, 3)), Vector3(1, 2, -3));
  EXPECT_EQ(ToGltf(FromGltf(Vector3(1, 2, 3))), Vector3(1, 2, 3));
}

TEST(GltfCoordinates, RotationsActOnConvertedPointsAsInGltf) {
  const Quaternion rotations[] = {GltfRotation(90, {0, 1, 0}), GltfRotation(35, {1, 0, 0}),
                                  GltfRotation(-120, {0.3f, -0.5f, 0.8f})};
  for (const Quaternion& q : rotations) {
    for (const Vector3& p : kPoints) {
      const Vector3 expected = FromGltf(q * p);
      const Vector3 actual = FromGltf(q) * FromGltf(p);
      EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-5f);
    }
  }
}

TEST(GltfCoordinates, MatricesActOnConvertedPointsAsInGltf) {
  const Matrix4x4 m = glm::translate(Matrix4x4(1), Vector3(1, -2, 3)) *
                      glm::mat4_cast(GltfRotation(40, {1, 2, 3})) * glm::scale(Matrix4x4(1), Vector3(2, 1, 0.5f));
  for (const Vector3& p : kPoints) {
    const Vector3 expected = FromGltf(Vector3(m * Vector4(p, 1)));
    const Vector3 actual = Vector3(FromGltf(m) * Vector4(FromGltf(p), 1));
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-5f);
  }
  EXPECT_EQ(ToGltf(FromGltf(m)), m);
}

// A front face has (b - a) x (c - a) along its normal in both conventions; the tangent frame
// must stay a frame whose bitangent (w * normal x tangent) follows the same surface direction.
TEST(GltfCoordinates, WindingAndTangentsKeepFacesFrontAndFramesRight) {
  const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);  // counter-clockwise in glTF, normal +z
  const Vector3 normal(0, 0, 1);
  const Vector4 tangent(1, 0, 0, 1);
  const Vector3 bitangent = tangent.w * glm::cross(normal, Vector3(tangent));

  std::uint32_t triangle[] = {0, 1, 2};
  FlipTriangleWinding(triangle);
  const Vector3 corners[] = {FromGltf(a), FromGltf(b), FromGltf(c)};
  const Vector3 faceNormal =
      glm::cross(corners[triangle[1]] - corners[triangle[0]], corners[triangle[2]] - corners[triangle[0]]);
  EXPECT_GT(glm::dot(faceNormal, FromGltf(normal)), 0);

  const Vector4 converted = TangentFromGltf(tangent);
  const Vector3 convertedBitangent = converted.w * glm::cross(FromGltf(normal), Vector3(converted));
  EXPECT_EQ(convertedBitangent, FromGltf(bitangent));
}

}  // namespace
}  // namespace engine

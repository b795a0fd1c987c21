#pragma once
// The one conversion between glTF and our world. glTF is right-handed (+y up, +z forward);
// our world is left-handed (+x right, +y up, +z forward). Mirroring z maps one onto the
// other, and the mirror is its own inverse, so ToGltf and FromGltf are the same map:
//   points, directions, normals  (x, y, z)       -> (x, y, -z)
//   tangents                     (x, y, z, w)    -> (x, y, -z, -w)  (the mirror flips the bitangent)
//   rotations                    (x, y, z, w)    -> (-x, -y, z, w)
//   matrices                     M               -> S M S, S = diag(1, 1, -1, 1)
//   triangles                    (a, b, c)       -> (a, c, b)       (the mirror turns the winding)
//   scales, texture coordinates, colours, joints and weights are unchanged; texture
//   coordinate (0, 0) is the first (top) row of the image, as in Image.
// Every step only flips signs or swaps, so a model written with ToGltf reads back exactly.

#include <cstdint>
#include <span>
#include <utility>

#include "platform/math/Math.h"

namespace engine {

inline Vector3 ToGltf(const Vector3& point) { return {point.x, point.y, -point.z}; }
inline Vector3 FromGltf(const Vector3& point) { return ToGltf(point); }

inline Vector4 TangentToGltf(const Vector4& tangent) { return {tangent.x, tangent.y, -tangent.z, -tangent.w}; }
inline Vector4 TangentFromGltf(const Vector4& tangent) { return TangentToGltf(tangent); }

inline Quaternion ToGltf(const Quaternion& rotation) {
  Quaternion mirrored = rotation;
  mirrored.x = -rotation.x;
  mirrored.y = -rotation.y;
  return mirrored;
}
inline Quaternion FromGltf(const Quaternion& rotation) { return ToGltf(rotation); }

inline Matrix4x4 ToGltf(const Matrix4x4& matrix) {
  Matrix4x4 mirrored = matrix;
  for (int i = 0; i < 4; ++i) {
    if (i == 2) continue;
    mirrored[2][i] = -matrix[2][i];
    mirrored[i][2] = -matrix[i][2];
  }
  return mirrored;
}
inline Matrix4x4 FromGltf(const Matrix4x4& matrix) { return ToGltf(matrix); }

/// Turns the winding of a triangle list (three indices per triangle) in place.
inline void FlipTriangleWinding(std::span<std::uint32_t> triangles) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
}

}  // namespace engine

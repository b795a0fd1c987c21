#pragma once
// Shared by the physics benchmarks: a repeatable random source and a sphere mesh of a
// dress part's triangle count.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace bench {

using engine::Vector3;

inline constexpr float kPi = 3.14159265358979f;

/// xorshift32: the same rays on every compiler and standard library.
class Random {
 public:
  float Next01() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / float(1u << 24);
  }
  Vector3 InUnitBall() {
    for (;;) {
      const Vector3 p(Next01() * 2 - 1, Next01() * 2 - 1, Next01() * 2 - 1);
      if (glm::dot(p, p) <= 1) return p;
    }
  }

 private:
  std::uint32_t state_ = 0x9E3779B9u;
};

/// A sphere of `rings` x `segments` quads, two triangles each.
inline std::shared_ptr<engine::Mesh> SphereMesh(int rings, int segments, float radius = 1) {
  std::vector<Vector3> vertices;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * float(s) / float(segments);
      vertices.emplace_back(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                            radius * std::sin(polar) * std::sin(azimuth));
    }
  }
  std::vector<std::uint32_t> triangles;
  const auto index = [&](int r, int s) { return std::uint32_t(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      triangles.insert(triangles.end(), {index(r, s), index(r + 1, s), index(r + 1, s + 1)});
      triangles.insert(triangles.end(), {index(r, s), index(r + 1, s + 1), index(r, s + 1)});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("Sphere");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles), 0);
  return mesh;
}

}  // namespace bench

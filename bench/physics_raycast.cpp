// Closest-hit ray casts through the physics world: against a 20,000-triangle mesh
// collider (a dress part's size), with a box collider as the baseline in the same run.
// Rays start on a sphere around the target and aim at random points inside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"

namespace {

using engine::Vector3;

constexpr int kDressLayer = 8;
constexpr std::uint32_t kDressMask = 1u << kDressLayer;
constexpr float kPi = 3.14159265358979f;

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

/// A unit sphere of `rings` x `segments` quads, two triangles each.
std::shared_ptr<engine::Mesh> SphereMesh(int rings, int segments) {
  std::vector<Vector3> vertices;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * float(s) / float(segments);
      vertices.emplace_back(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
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

std::vector<engine::Ray> RandomRays(int count) {
  Random random;
  std::vector<engine::Ray> rays;
  for (int i = 0; i < count; ++i) {
    const Vector3 origin = glm::normalize(random.InUnitBall() + Vector3(1e-3f)) * 3.0f;
    const Vector3 target = random.InUnitBall() * 1.2f;  // some rays pass the sphere by
    rays.emplace_back(origin, glm::normalize(target - origin));
  }
  return rays;
}

void CastRays(benchmark::State& state, engine::PhysicsWorld& physics) {
  const std::vector<engine::Ray> rays = RandomRays(4096);
  std::size_t next = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += physics.Raycast(rays[next], std::numeric_limits<float>::infinity(), kDressMask, &hit);
    benchmark::DoNotOptimize(hit);
    next = (next + 1) % rays.size();
  }
  state.counters["hitRate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}

void BM_RaycastMesh20k(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& part = engine.scenes().persistentScene().CreateObject("Part");
  part.SetLayer(kDressLayer);
  auto* collider = part.AddComponent<engine::MeshCollider>();
  collider->SetSharedMesh(SphereMesh(100, 100));
  state.counters["triangles"] = double(collider->sharedMesh()->triangleCount());
  engine.physics().Raycast(engine::Ray(), 1, kDressMask);  // builds the BVH outside the timing
  CastRays(state, engine.physics());
}
BENCHMARK(BM_RaycastMesh20k)->Unit(benchmark::kMicrosecond);

void BM_RaycastBoxBaseline(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& part = engine.scenes().persistentScene().CreateObject("Part");
  part.SetLayer(kDressLayer);
  part.AddComponent<engine::BoxCollider>()->SetSize(Vector3(2));
  CastRays(state, engine.physics());
}
BENCHMARK(BM_RaycastBoxBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Closest-hit ray casts through the physics world: against a 20,000-triangle mesh
// collider (a dress part's size), with a box collider as the baseline in the same run.
// Rays start on a sphere around the target and aim at random points inside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "physics_scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

constexpr int kDressLayer = 8;
constexpr std::uint32_t kDressMask = 1u << kDressLayer;

std::vector<engine::Ray> RandomRays(int count) {
  bench::Random random;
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
    hits += physics.Raycast(rays[next], engine::PhysicsWorld::kUnlimited, kDressMask, &hit);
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
  collider->SetSharedMesh(bench::SphereMesh(100, 100));
  state.counters["triangles"] = double(collider->sharedMesh()->triangles().size() / 3);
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

// One fixed physics step with trigger detection: small convex accessories (faceted gems)
// sunk halfway into a 20,000-triangle dress part, each a trigger, as the accessory editor
// places them. The baseline is the same gems without the dress, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include "physics_scenes.h"

namespace {

using engine::Vector3;

/// Gems spread over the upper part of the unit sphere (a golden-angle spiral), centred on it.
void PlaceGems(engine::Scene& scene, int count) {
  const auto gem = bench::SphereMesh(6, 8, 0.05f);
  for (int i = 0; i < count; ++i) {
    const float polar = 0.3f + 1.2f * float(i) / float(count);
    const float azimuth = 2.39996f * float(i);
    engine::GameObject& object = scene.CreateObject("Gem");
    object.transform().SetPosition(
        {std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)});
    auto* collider = object.AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(gem);
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
  }
}

void Step(benchmark::State& state, engine::Engine& engine) {
  engine.physics().Simulate();  // builds the shapes and raises the enters outside the timing
  for (auto _ : state) engine.physics().Simulate();
}

void BM_TriggerStepGemsOnDress(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().persistentScene();
  scene.CreateObject("Dress").AddComponent<engine::MeshCollider>()->SetSharedMesh(bench::SphereMesh(100, 100));
  PlaceGems(scene, int(state.range(0)));
  Step(state, engine);
}
BENCHMARK(BM_TriggerStepGemsOnDress)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_TriggerStepGemsBaseline(benchmark::State& state) {
  engine::Engine engine;
  PlaceGems(engine.scenes().persistentScene(), int(state.range(0)));
  Step(state, engine);
}
BENCHMARK(BM_TriggerStepGemsBaseline)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

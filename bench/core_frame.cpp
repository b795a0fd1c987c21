// Frame-loop costs of the engine core: the world-transform update of a deep and wide
// hierarchy after its root moves, and one empty frame with many components.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;

// 1,000 objects: ten chains of ten levels, each level holding ten leaves' parents.
std::vector<GameObject*> BuildHierarchy(Scene& scene, GameObject& root, int count) {
  std::vector<GameObject*> objects;
  // The tree grows level by level: parents holds the finished level, next gathers the one below
  // it. A count of 1000 gives levels of 10, 100 and 890 objects under the root.
  std::vector<GameObject*> parents{&root};
  while (int(objects.size()) < count) {
    std::vector<GameObject*> next;
    for (GameObject* parent : parents) {
      // The count is tested here as well, so the last level can stop partway through its parents
      // and the total is exact.
      for (int i = 0; i < 10 && int(objects.size()) < count; ++i) {
        GameObject& child = scene.CreateObject("Node");
        child.SetParent(parent, false);
        child.transform().SetLocalPosition({0.1f * float(i), 0.2f, 0.0f});
        child.transform().SetLocalEulerAngles({0, 10.0f * float(i), 0});
        objects.push_back(&child);
        next.push_back(&child);
      }
    }
    parents = std::move(next);
  }
  return objects;
}

void BM_WorldTransformsAfterRootMove(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().persistentScene();
  GameObject& root = scene.CreateObject("Root");
  const auto objects = BuildHierarchy(scene, root, int(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    // Position x grows on every pass, so the root really moves each time and the matrices under it
    // have to follow.
    root.transform().SetLocalPosition({x += 0.001f, 0, 0});
    // Every object's matrix is read, which brings any update put off until the read into the
    // measured time.
    for (GameObject* object : objects) benchmark::DoNotOptimize(object->transform().localToWorldMatrix());
  }
  // Counts one item per object and pass, so the reported rate is in transforms, not in whole
  // hierarchies.
  state.SetItemsProcessed(state.iterations() * std::int64_t(objects.size()));
}
BENCHMARK(BM_WorldTransformsAfterRootMove)->Arg(1000)->Unit(benchmark::kMicrosecond);

class EmptyComponent : public engine::Component {
  ENGINE_COMPONENT(EmptyComponent)
 public:
  // Emits no instructions of its own; the barrier only gives the compiler a body it must keep, so
  // the frame time is mostly dispatch.
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().persistentScene();
  GameObject& root = scene.CreateObject("Root");
  const auto objects = BuildHierarchy(scene, root, int(state.range(0)));
  // The root gets no component, so an argument of 1000 means exactly 1000 Update calls per frame.
  for (GameObject* object : objects) object->AddComponent<EmptyComponent>();
  engine.Frame(1.0f / 60);  // first frame runs Start
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

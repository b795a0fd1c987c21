// The catalog strip on the real main scene: the cost of a frame while the strip coasts
// (motion step, card moves and the refills of cards that wrap, the cards' path clips) next
// to a frame with the strip still, the cost of one card refill, and the memory held after
// browsing every catalog and wrapping cards 10,000 times (each wrap drops a card's entry
// with its textures and loads the next).
// Resources are found beside the build's binary (build/bin/Resources).
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/RealScene.h"
#include "game/GameComponents.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace {

using game::GlobalVariables;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class StripScene {
 public:
  StripScene() : engine_(bench::RealSceneOptions("atelier-bench-strip")) {
    engine::SetLogLevel(engine::LogLevel::Warning);
    GlobalVariables::ResetToDefaults();
    engine::RegisterPhysicsComponents(engine_.registry());
    engine::RegisterRenderComponents(engine_.registry());
    engine::RegisterRenderResources(engine_.resources());
    engine::RegisterUiComponents(engine_.registry());
    engine::RegisterAnimComponents(engine_.registry());
    game::RegisterGameComponents(engine_.registry());
    engine_.scenes().SetBuildScenes({"Scenes/Loading", "Scenes/Main"});
    engine_.scenes().LoadSceneNow(1);
    Frames(10);
  }
  ~StripScene() { GlobalVariables::ResetToDefaults(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
  }
  game::ScrollMenager& strip() { return *holder().GetComponent<game::ScrollMenager>(); }
  engine::GameObject& holder() { return *engine_.scenes().activeScene()->Find("3DScroll/ScrollHolder"); }
  game::ScrollItem& card(std::size_t i) { return *holder().GetChild(i)->GetComponent<game::ScrollItem>(); }

  void Open(const std::string& type) {
    engine_.scenes().activeScene()->Find("ScriptsHolder")->GetComponent<game::MaterialMenager>()->animateMaterial = false;
    strip().RefreshScroll(type);
    Frames(40);
  }

 private:
  engine::Engine engine_;
};

// Whole frames of the real scene (updates, the strip's one-frame routines, late updates and
// physics; no rendering) while the strip coasts at about one card spacing per second, back
// and forth over the list so that cards keep wrapping and refilling. The frames run through
// the engine so that each frame's card routines end on the next one, as in the game.
void BM_StripCoastingFrame(benchmark::State& state) {
  StripScene scene;
  scene.Open("DressTops");
  game::ScrollMenager& strip = scene.strip();
  float direction = 1;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 240 == 0) direction = -direction;
    strip.force = direction * 0.3f;
    strip.startStop = strip.endStop = false;
    scene.Frames(1);
  }
}
BENCHMARK(BM_StripCoastingFrame)->Unit(benchmark::kMicrosecond);

// The same frames with the strip open and still: what the rest of the scene costs.
void BM_StripStillFrame(benchmark::State& state) {
  StripScene scene;
  scene.Open("DressTops");
  for (auto _ : state) scene.Frames(1);
}
BENCHMARK(BM_StripStillFrame)->Unit(benchmark::kMicrosecond);

// One card refill as a wrap does it (drop the shown entry, load and show the next), for a
// 3D part, a pattern and a colour.
void BM_StripCardRefill(benchmark::State& state, const char* type) {
  StripScene scene;
  scene.Open(type);
  game::ScrollItem& card = scene.card(0);
  const int cards = int(scene.holder().childCount());
  const int length = card.ReturnLengthOfList(type);
  int number = 0;
  for (auto _ : state) {
    number = (number + cards) % length;
    card.MyCurrentCardNum = number;
  }
}
BENCHMARK_CAPTURE(BM_StripCardRefill, DressTops, "DressTops")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StripCardRefill, Pattern, "Pattern")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StripCardRefill, GreenColor, "GreenColor")->Unit(benchmark::kMicrosecond);

// Every catalog shown once, then 10,000 wraps: resident memory before and after.
void BM_StripBrowseAndWrapMemory(benchmark::State& state) {
  StripScene scene;
  const char* types[] = {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves", "Ribbons",
                         "Rhinestones", "RedColor", "GreenColor", "BlueColor", "Pattern", "Detail"};
  for (const char* type : types) scene.Open(type);
  scene.Open("Pattern");
  const int cards = int(scene.holder().childCount());
  const int length = scene.card(0).ReturnLengthOfList("Pattern");
  const double before = ResidentMegabytes();
  for (auto _ : state) {
    for (int k = 0; k < 10000; ++k) {
      game::ScrollItem& card = scene.card(std::size_t(k % cards));
      card.MyCurrentCardNum = (card.myCurrentCardNum + cards) % length;
    }
  }
  state.counters["rssBeforeMB"] = before;
  state.counters["rssAfterMB"] = ResidentMegabytes();
}
BENCHMARK(BM_StripBrowseAndWrapMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

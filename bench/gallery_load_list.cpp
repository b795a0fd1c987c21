// The "Load" menu of the real main scene while its list scrolls: the cost of a frame for a
// list of 20, 2,000 and 20,000 saved designs. The list keeps cards only around its view, so
// the three should cost the same. No design files exist: the cards in view keep spinning.
// Resources are found beside the build's binary (build/bin/Resources).
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "bench/RealScene.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace {

using game::GlobalVariables;

// The scene's card and view heights (canvas units).
constexpr float kCardHeight = 420;
constexpr float kViewHeight = 1260;

void BM_LoadListScrollingFrame(benchmark::State& state) {
  engine::SetLogLevel(engine::LogLevel::Error);
  GlobalVariables::ResetToDefaults();
  engine::Engine engine(bench::RealSceneOptions("atelier-bench-loadlist"));
  engine::NullDevice device;
  const auto services = app::SetUpEngine(engine, device);
  engine.scenes().LoadSceneNow(1);
  engine.Frame(1.0f / 60);
  GlobalVariables::listSaveItem.clear();
  for (int number = 1; number <= state.range(0); ++number) {
    GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, 3, 9, 30, 0}});
  }
  engine.scenes().Find("Canvas/MainMenu/Buttons/LoadDesign")->GetComponent<engine::Button>()->Click();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  auto& view = *engine.scenes().Find("Canvas/Load/Panel/Holder/ScrollRect")->GetComponent<engine::ScrollRect>();
  // A brisk scroll at the same speed for every length (a tenth of a card a frame, six
  // cards a second), down the list and back up, so cards keep entering and leaving.
  const float range = float(state.range(0)) * kCardHeight - kViewHeight;
  float scrolled = 0, step = kCardHeight / 10;
  for (auto _ : state) {
    if (scrolled + step > range || scrolled + step < 0) step = -step;
    scrolled += step;
    view.SetVerticalNormalizedPosition(1 - scrolled / range);
    engine.Frame(1.0f / 60);
  }
  GlobalVariables::ResetToDefaults();
  std::filesystem::remove_all(*engine.options().dataDir);
}
BENCHMARK(BM_LoadListScrollingFrame)->Arg(20)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

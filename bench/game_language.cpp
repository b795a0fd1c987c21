// The cost of a language switch on the real main scene with the settings menu open, as
// a player makes it: the language file read from disk and parsed, every text widget of
// the interface given its text and font, and the open menu laid out again, which shapes
// each changed text (best fit included). Each iteration switches to the next of the 17
// languages; the resource cache is emptied first, so the file is read every time.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "bench/RealScene.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTable.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"

namespace {

void BM_LanguageSwitch(benchmark::State& state) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  game::GlobalVariables::ResetToDefaults();
  std::filesystem::remove_all(*bench::RealSceneOptions("atelier-bench-language").dataDir);
  engine::Engine engine(bench::RealSceneOptions("atelier-bench-language"));
  engine::NullDevice device;
  const auto services = app::SetUpEngine(engine, device);
  engine.scenes().LoadSceneNow(1);
  engine::SceneManager& scenes = engine.scenes();
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
  auto& menus = *scenes.Find("ScriptsHolder")->GetComponent<game::MenuMenager>();
  menus.ShowMenu(scenes.Find("Canvas/GameSettings")->GetComponent<game::Menu>());
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  auto& language = *scenes.Find("ScriptsHolder")->GetComponent<game::LanguageManager>();
  auto& canvas = *scenes.Find("Canvas")->GetComponent<engine::Canvas>();
  const auto& rows = game::LanguageRows();
  // Warm up: every font loaded and every glyph of every language in the atlas.
  for (const game::LanguageRow& row : rows) {
    language.ClickOnLanguage(row.key);
    canvas.BuildMesh();
  }
  std::size_t next = 0;
  for (auto _ : state) {
    engine.resources().UnloadUnusedAssets();
    language.ClickOnLanguage(rows[next].key);
    canvas.BuildMesh();
    benchmark::DoNotOptimize(canvas.mesh().quadCount());
    next = (next + 1) % rows.size();
  }
  state.counters["graphics"] = double(canvas.elements().size());
  game::GlobalVariables::ResetToDefaults();
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The accessory editor on the real main scene with 100 rhinestones placed over the top,
// the bottom and the belt: the free-space test of a placement touch (nine line casts), and
// the editor's per-frame step while idle with an accessory selected and while the move
// control is held (a surface ray and a re-attach every frame).
// Resources are found beside the build's binary (build/bin/Resources).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "bench/RealScene.h"
#include "game/accessories/AccessoriesMenager.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Rhinestone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace {

using game::GlobalVariables;

constexpr int kAccessories = 100;
constexpr const char* kParts[] = {"DressTops", "DressBottoms", "DressBelts"};

class DecoratedScene {
 public:
  DecoratedScene() : engine_(bench::RealSceneOptions("atelier-bench-accessories-" + std::to_string(::getpid()))) {
    engine::SetLogLevel(engine::LogLevel::Warning);
    GlobalVariables::ResetToDefaults();
    game::Input::ResetState();
    services_ = app::SetUpEngine(engine_, device_);
    engine_.scenes().LoadSceneNow(1);
    Frames(1);
    engine::GameObject& scripts = Object("ScriptsHolder");
    scripts.GetComponent<game::ModelMenager>()->ResetSelection();
    auto& menus = *scripts.GetComponent<game::MenuMenager>();
    menus.ShowMenu(Object("Canvas/SelectModels").GetComponent<game::Menu>());
    editor_ = scripts.GetComponent<game::AccessoriesMenager>();
    Frames(90);
    PlaceGrid();
  }
  ~DecoratedScene() {
    GlobalVariables::ResetToDefaults();
    std::filesystem::remove_all(*engine_.options().dataDir);
  }

  game::AccessoriesMenager& editor() { return *editor_; }
  int placed() const { return int(GlobalVariables::dress->lisOfAccessories.size()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
  }
  /// A rhinestone from the catalog waits to be placed on `part`.
  static void Wait(const std::string& part) {
    auto waiting = std::make_shared<game::Accessories>();
    waiting->SetValues(*GlobalVariables::listOfRhinestones.front());
    GlobalVariables::dress->currentAccesoriesForPlaceing = waiting;
    GlobalVariables::typeOfAccessories = "Rhinestones";
    GlobalVariables::typeOfDressPart = part;
  }
  /// Presses the move control's knob and pulls it a little, as a player holding it.
  void HoldMoveControl() {
    const engine::Vector2 knob = Object("Canvas/EditAccessories/Controls/MoveControls/MoveControl")
                                     .GetComponent<engine::RectTransform>()
                                     ->ScreenRect()
                                     .center();
    engine_.input().QueuePointerMove(knob);
    engine_.input().QueuePointerButton(0, true);
    Frames(1);
    engine_.input().QueuePointerMove(knob + engine::Vector2(30, 20));
    Frames(1);
  }
  void ReleaseMoveControl() {
    engine_.input().QueuePointerButton(0, false);
    Frames(60);
  }

 private:
  engine::GameObject& Object(const std::string& path) { return *engine_.scenes().Find(path); }

  // Every free spot of a 24-pixel grid over the screen, part by part, until 100 are placed.
  void PlaceGrid() {
    for (const char* part : kParts) {
      for (float y = 200; y < 1900 && placed() < kAccessories; y += 24) {
        for (float x = 100; x < 980 && placed() < kAccessories; x += 24) {
          Wait(part);
          const engine::Vector3 point{x, y, 0};
          if (editor_->HitAccessories(point) || !editor_->hit.gameObject || !editor_->OnCurrentDressPart(editor_->hit)) {
            continue;
          }
          editor_->ClickedOnDressPartToPlaceAccessoris(editor_->hit);
          editor_->MoveAccessories(point);
        }
      }
    }
    GlobalVariables::dress->currentAccesoriesForPlaceing = nullptr;
    Frames(120);  // the turn towards the last one and the highlight end
  }

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
  game::AccessoriesMenager* editor_ = nullptr;
};

// Cycles through touches on every grid point of the top, busy and free ones alike.
void BM_FreeSpaceTest(benchmark::State& state) {
  DecoratedScene scene;
  if (scene.placed() < kAccessories) {
    state.SkipWithError("fewer than 100 accessories fit");
    return;
  }
  // Nothing selected: the camera goes back to the whole top, where the accessories are.
  GlobalVariables::currentAccessories.reset();
  scene.Frames(120);
  DecoratedScene::Wait("DressTops");
  game::AccessoriesMenager& editor = scene.editor();
  std::vector<engine::Vector3> touches;
  int free = 0;
  for (float y = 200; y < 1900; y += 24) {
    for (float x = 100; x < 980; x += 24) {
      const engine::Vector3 point{x, y, 0};
      const bool busy = editor.HitAccessories(point);
      if (!editor.hit.gameObject || !editor.OnCurrentDressPart(editor.hit)) continue;
      touches.push_back(point);
      free += busy ? 0 : 1;
    }
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor.HitAccessories(touches[next]));
    next = (next + 1) % touches.size();
  }
  state.counters["accessories"] = scene.placed();
  state.counters["touches"] = double(touches.size());
  state.counters["free"] = free;
}
BENCHMARK(BM_FreeSpaceTest)->Unit(benchmark::kMicrosecond);

void BM_EditorStepIdle(benchmark::State& state) {
  DecoratedScene scene;
  for (auto _ : state) scene.editor().Update();
  state.counters["accessories"] = scene.placed();
}
BENCHMARK(BM_EditorStepIdle)->Unit(benchmark::kMicrosecond);

void BM_EditorStepMoving(benchmark::State& state) {
  DecoratedScene scene;
  scene.HoldMoveControl();
  if (scene.editor().typeOfOperation != "Move") {
    state.SkipWithError("the move control did not take the press");
    return;
  }
  for (auto _ : state) scene.editor().Update();
  state.counters["accessories"] = scene.placed();
  scene.ReleaseMoveControl();
}
BENCHMARK(BM_EditorStepMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

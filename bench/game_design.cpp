// The design model on the real main scene and catalogs: reading every catalog, and a
// texture-queue step that copies its look from a placed accessory that already shows it.
// Resources are found beside the build's binary (build/bin/Resources).
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/EngineSetup.h"
#include "bench/RealScene.h"
#include "game/data/Parser.h"
#include "game/dress/MaterialMenager.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Pattern.h"
#include "game/model/Ribbon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace {

using game::GlobalVariables;

// The main scene loaded and past its first frame: catalogs read, start design on.
class MainScene {
 public:
  MainScene() : engine_(Options()) {
    engine::SetLogLevel(engine::LogLevel::Warning);
    GlobalVariables::ResetToDefaults();
    services_ = app::SetUpEngine(engine_, device_);
    engine_.scenes().LoadSceneNow(1);
    for (int i = 0; i < 10; ++i) engine_.Frame(1.0f / 60);
  }
  ~MainScene() { GlobalVariables::ResetToDefaults(); }

  engine::Engine& engine() { return engine_; }
  game::MaterialMenager& queue() {
    return *engine_.scenes().activeScene()->Find("ScriptsHolder")->GetComponent<game::MaterialMenager>();
  }

 private:
  static engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.resourcesDir = bench::PackagedResources();
    options.dataDir = std::filesystem::temp_directory_path() / "atelier-bench";
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
};

void BM_ParseXMLS(benchmark::State& state) {
  MainScene scene;
  for (auto _ : state) game::Parser::ParseXMLS();
  state.counters["tops"] = double(GlobalVariables::listOfDressTops.size());
  state.counters["colours"] = double(GlobalVariables::listOfColors.size());
}
BENCHMARK(BM_ParseXMLS)->Unit(benchmark::kMillisecond);

// A placed ribbon whose "Model" material already shows the look of catalog pattern 1.
std::shared_ptr<game::Ribbon> PlaceShowingRibbon(MainScene& scene) {
  const auto& catalog = GlobalVariables::listOfRibbons.at(0);
  auto ribbon = std::make_shared<game::Ribbon>();
  engine::Scene& active = *scene.engine().scenes().activeScene();
  ribbon->refToModel = &active.Instantiate(*catalog->refToModel);
  ribbon->refToDressMat->SetValues(*GlobalVariables::listOfPatterns.at(1));
  ribbon->refToDressMat->idOfAccessory = ribbon->instantiateId;
  ribbon->refToDressMat->material = std::make_shared<engine::Material>();
  auto* renderer = ribbon->refToModel->Find("Model")->GetComponent<engine::MeshRenderer>();
  auto shown = std::make_shared<engine::Material>();
  shown->SetTexture("_MainTex", std::make_shared<engine::Texture2D>(engine::Image(4, 4)));
  shown->SetTexture("_BumpMap", std::make_shared<engine::Texture2D>(engine::Image(4, 4)));
  renderer->SetSharedMaterial(shown);
  GlobalVariables::dress->lisOfAccessories.push_back(ribbon);
  return ribbon;
}

void BM_QueueStepCopiedFromAccessory(benchmark::State& state) {
  MainScene scene;
  PlaceShowingRibbon(scene);
  auto surface = std::make_shared<game::Pattern>();
  surface->SetValues(*GlobalVariables::listOfPatterns.at(1));
  surface->idOfAccessory = -1;
  surface->material = std::make_shared<engine::Material>();
  game::MaterialMenager& queue = scene.queue();
  const auto before = engine::Texture2D(engine::Image()).id();
  for (auto _ : state) {
    queue.listForGenerateTextures.push_back(surface);
    queue.GenerateTextures();
  }
  // Texture ids count every texture made: none may have been made by the steps.
  state.counters["texturesMade"] = double(engine::Texture2D(engine::Image()).id() - before - 1);
  state.counters["left"] = double(queue.listForGenerateTextures.size());
}
BENCHMARK(BM_QueueStepCopiedFromAccessory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

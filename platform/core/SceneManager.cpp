/*
 * Loads scenes either at once or spread over frames, and forwards lookups and frame steps to the
 * scenes in memory. Both ways of loading read the file through ReadSceneFile, build roots into a
 * scene held in build mode, and hand it to Activate, which swaps it in and ends the build. A
 * background load lives in asyncLoad_ and moves forward only when BeginFrame calls
 * AdvanceAsyncLoad; the worker thread reads and parses, and the main thread does the rest.
 */
#include "platform/core/SceneManager.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

namespace engine {
namespace {

constexpr double kBuildSliceSeconds = 0.004;  // main-thread building per frame while loading

// Carries a failure as text, so the same result serves a direct call and a future. The document is
// usable only when the error is empty.
struct SceneSource {
  nlohmann::json document;
  std::string error;
};

SceneSource ReadSceneFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, file.string() + ": cannot read the scene file"};
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return {scenefile::Parse(text.str(), file.string()), {}};
  } catch (const SceneFileError& e) {
    return {{}, e.what()};
  }
}

}  // namespace

// State of one background load between frames. The scene is null until the file has been parsed,
// which is how AdvanceAsyncLoad tells its first stage from the building stage. The document must
// stay alive until the last root is built, since nextRoot indexes its "objects" list.
struct SceneManager::PendingLoad {
  int buildIndex;
  std::shared_ptr<AsyncOperation> operation;
  std::future<SceneSource> source;
  nlohmann::json document;
  std::unique_ptr<Scene> scene;
  std::size_t nextRoot = 0;
  std::size_t builtObjects = 0;
  std::size_t totalObjects = 1;
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {}

// Explicit resets destroy the active scene before the persistent one; plain member destruction
// would run in the opposite order.
SceneManager::~SceneManager() {
  active_.reset();
  persistent_.reset();
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i) {
    const std::string& path = buildScenes_[i];
    // For "Scenes/Main" the slash is at 6, so the file name starts at 7. Without a slash rfind
    // gives npos, which wraps to 0 when 1 is added, and the whole path is the name. The first
    // match wins.
    const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
    if (path == name || fileName == name) return int(i);
  }
  return -1;
}

bool SceneManager::ValidIndex(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < int(buildScenes_.size())) return true;
  LogError("no scene with build index {}", buildIndex);
  return false;
}

std::filesystem::path ScenePath(const Engine& engine, const std::string& resourcePath) {
  return engine.options().resourcesDir / (resourcePath + ".json");
}

// Returns the scene still in build mode, so its creation steps wait for Activate. Needs a valid
// index and a document accepted by Parse.
std::unique_ptr<Scene> SceneManager::BuildAll(int buildIndex, const nlohmann::json& document) {
  const std::string source = buildScenes_[std::size_t(buildIndex)];
  auto scene = std::make_unique<Scene>(engine_, document.value("name", source), buildIndex);
  scene->BeginBuild();
  for (const auto& entry : document["objects"]) {
    try {
      scenefile::Build(engine_, *scene, entry, nullptr, source);
    } catch (const nlohmann::json::exception& e) {
      LogError("{}: bad object entry: {}", source, e.what());
    }
  }
  return scene;
}

// The old scene is cleared while it is still the active one. EndBuild comes after the swap, so
// creation steps that ask for the active scene get the new one.
void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  if (active_) active_->Clear();
  active_ = std::move(scene);
  active_->EndBuild();
  LogInfo("scene '{}' loaded", active_->name());
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!ValidIndex(buildIndex)) return false;
  SceneSource source = ReadSceneFile(ScenePath(engine_, buildScenes_[std::size_t(buildIndex)]));
  if (!source.error.empty()) {
    LogError("{}", source.error);
    return false;
  }
  Activate(BuildAll(buildIndex, source.document));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!ValidIndex(buildIndex)) return operation;
  auto load = std::make_unique<PendingLoad>();
  load->buildIndex = buildIndex;
  load->operation = operation;
  // The path is worked out here on the calling thread, and the worker receives its own copy, so it
  // never touches the manager.
  load->source = std::async(std::launch::async, ReadSceneFile,
                            ScenePath(engine_, buildScenes_[std::size_t(buildIndex)]));
  asyncLoad_ = std::move(load);
  return operation;
}

void SceneManager::AdvanceAsyncLoad() {
  PendingLoad& load = *asyncLoad_;
  // With fixed frame times (scripted and headless runs) game time runs ahead of the wall
  // clock, so a load spread over frames would take any number of game seconds: there the
  // load finishes within the frame that first sees it, and a script's waits stay meaningful.
  const bool wholeLoad = engine_.options().fixedFrameDelta > 0;
  // The zero wait only polls, so a frame does not stall on a slow file. For a whole load the poll
  // is skipped and get() blocks until the worker is done.
  if (!load.scene) {
    if (!wholeLoad && load.source.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    SceneSource source = load.source.get();
    if (!source.error.empty()) {
      LogError("{}", source.error);
      asyncLoad_.reset();
      return;
    }
    load.document = std::move(source.document);
    const std::string name = buildScenes_[std::size_t(load.buildIndex)];
    load.scene = std::make_unique<Scene>(engine_, load.document.value("name", name), load.buildIndex);
    load.scene->BeginBuild();
    load.totalObjects = 0;
    for (const auto& entry : load.document["objects"]) load.totalObjects += scenefile::CountObjects(entry);
    // An empty "objects" list would otherwise make the progress division 0 / 0.
    load.totalObjects = std::max<std::size_t>(load.totalObjects, 1);
  }
  // Build roots until this frame's slice is used up.
  const auto& roots = load.document["objects"];
  const auto start = std::chrono::steady_clock::now();
  const std::string source = buildScenes_[std::size_t(load.buildIndex)];
  // The clock is read between roots and a root is never split, so one large root can take longer
  // than the slice.
  while (load.nextRoot < roots.size() &&
         (wholeLoad ||
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kBuildSliceSeconds)) {
    const auto& entry = roots[load.nextRoot++];
    try {
      scenefile::Build(engine_, *load.scene, entry, nullptr, source);
    } catch (const nlohmann::json::exception& e) {
      LogError("{}: bad object entry: {}", source, e.what());
    }
    // Skipped or failed entries count too, so the sum reaches totalObjects once all roots have
    // been handled.
    load.builtObjects += scenefile::CountObjects(entry);
  }
  // Building fills the first 0.9: 30 of 120 objects gives 0.225. A finished load that may not
  // activate yet comes back here each frame with no roots left and stays at 0.9.
  load.operation->progress_ = 0.9f * float(load.builtObjects) / float(load.totalObjects);
  if (load.nextRoot < roots.size() || !load.operation->allowSceneActivation) return;
  // What is still needed is moved out first, because the reset destroys what `load` refers to.
  // Resetting before Activate also means that a load requested by the new scene's creation steps
  // is not wiped out afterwards.
  auto operation = load.operation;
  auto scene = std::move(load.scene);
  asyncLoad_.reset();
  Activate(std::move(scene));
  operation->progress_ = 1.0f;
  operation->done_ = true;
}

void SceneManager::BeginFrame() {
  if (requestedLoad_ >= 0) {
    const int index = std::exchange(requestedLoad_, -1);
    LoadSceneNow(index);
  }
  if (asyncLoad_) AdvanceAsyncLoad();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.parent()) {
    LogWarning("DontDestroyOnLoad works on root objects only ('{}')", object.name());
    return;
  }
  Scene& from = object.scene();
  if (&from == persistent_.get()) return;
  // The object goes after the existing persistent roots. The two scenes differ here, so detaching
  // cannot change the count passed as the index.
  persistent_->AdoptRoot(from.DetachRoot(object), persistent_->rootCount());
}

// The active scene comes first, which decides who wins in Find and who runs first in each frame
// step. It is absent until a first load succeeds.
std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> scenes;
  if (active_) scenes.push_back(active_.get());
  scenes.push_back(persistent_.get());
  return scenes;
}

GameObject* SceneManager::Find(std::string_view path) const {
  for (Scene* scene : loadedScenes()) {
    if (GameObject* found = scene->Find(path)) return found;
  }
  return nullptr;
}

std::vector<GameObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (Scene* scene : loadedScenes()) {
    auto more = scene->FindAllWithTag(tag);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

void SceneManager::RunStarts() {
  for (Scene* scene : loadedScenes()) scene->RunStarts();
}

void SceneManager::RunPhase(Phase phase) {
  for (Scene* scene : loadedScenes()) scene->RunPhase(phase);
}

void SceneManager::ApplyDestroys() {
  for (Scene* scene : loadedScenes()) scene->ApplyDestroys();
}

}  // namespace engine

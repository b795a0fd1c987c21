#pragma once
// The loaded scenes: the active one (replaced by loads, by build index) and the
// persistent one that holds objects kept alive across loads. Loading in the background
// parses the scene file on a worker thread, then builds its objects a slice per frame
// on the main thread, reporting progress. With fixed frame times (scripted runs) a
// background load is whole within its first frame, so game time cannot outrun it.

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"

namespace engine {

class Engine;
class GameObject;

/// Progress of a background scene load (0..1); isDone once the scene is active.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false, a finished load waits (at progress 0.9) before it replaces the scene.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Scene files by build index, as resource paths ("Scenes/Main").
  void SetBuildScenes(std::vector<std::string> scenePaths) { buildScenes_ = std::move(scenePaths); }
  int sceneCountInBuildSettings() const { return int(buildScenes_.size()); }
  /// Build index of a scene by its name ("Main") or resource path ("Scenes/Main"); -1 if none.
  int BuildIndexOf(std::string_view name) const;

  /// Loads the scene now, replacing the active one; false (logged) when it cannot be read.
  bool LoadSceneNow(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() const { return *persistent_; }
  /// Moves a root object into the persistent scene, so loads keep it.
  void DontDestroyOnLoad(GameObject& object);

  /// Object by path "Root/child", in the active scene then the persistent one.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  std::vector<Scene*> loadedScenes() const;

  // Frame steps, called by Engine::Frame.
  void BeginFrame();
  void RunStarts();
  void RunPhase(Phase phase);
  void ApplyDestroys();

 private:
  struct PendingLoad;
  std::unique_ptr<Scene> BuildAll(int buildIndex, const nlohmann::json& document);
  void Activate(std::unique_ptr<Scene> scene);
  void AdvanceAsyncLoad();
  bool ValidIndex(int buildIndex) const;

  Engine& engine_;
  std::vector<std::string> buildScenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int requestedLoad_ = -1;
  std::unique_ptr<PendingLoad> asyncLoad_;
};

}  // namespace engine

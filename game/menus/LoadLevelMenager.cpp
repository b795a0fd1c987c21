/*
 * Start launches the LoadALevel coroutine, which stores the background load in async, and
 * LateUpdate copies its progress to the bar each frame. Until that coroutine resumes, async is
 * null, so the bar is left alone and DumpState reports 0.
 */
#include "game/menus/LoadLevelMenager.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiImage.h"

namespace game {

void LoadLevelMenager::Configure(const engine::ComponentSettings& settings) {
  progressBarPath_ = settings.GetString("progressBar", progressBarPath_);
}

void LoadLevelMenager::Awake() {
  // An empty path means there is no bar; the load runs the same without one.
  engine::GameObject* bar = progressBarPath_.empty() ? nullptr : engine().scenes().Find(progressBarPath_);
  progressBar = bar ? bar->GetComponent<engine::UiImage>() : nullptr;
}

void LoadLevelMenager::Start() { StartCoroutine(LoadALevel(kMainSceneIndex), "LoadALevel"); }

engine::Routine LoadLevelMenager::LoadALevel(int index) {
  co_await engine::NextFrame{};
  async = engine().scenes().LoadSceneAsync(index);
}

void LoadLevelMenager::LateUpdate() {
  if (async && progressBar) progressBar->SetFillAmount(async->progress());
}

void LoadLevelMenager::DumpState(nlohmann::json& dump) const {
  dump["loadProgress"] = async ? async->progress() : 0.0f;
}

}  // namespace game

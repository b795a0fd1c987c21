#pragma once
// The loading scene's controller: on its first frame it loads the main scene (build
// index 1) in the background and fills the progress bar with the load's progress.
// Scene setting: "progressBar", the path of a filled image.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class AsyncOperation;
class UiImage;
}  // namespace engine

namespace game {

class LoadLevelMenager : public engine::Component {
  ENGINE_COMPONENT(LoadLevelMenager)

 public:
  static constexpr int kMainSceneIndex = 1;

  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Waits one frame, then loads the scene with build index `index` in the background.
  engine::Routine LoadALevel(int index);

  engine::ObjectRef<engine::UiImage> progressBar;
  std::shared_ptr<engine::AsyncOperation> async;

 private:
  std::string progressBarPath_;
};

}  // namespace game

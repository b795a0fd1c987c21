#pragma once
// The real main scene, logic only (nothing is drawn), with the app's own set-up and a
// scratch data folder that is removed afterwards: the gallery's scene tests open a new
// design and press its buttons.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/device/NullDevice.h"

namespace game {
class MenuMenager;
class ModelMenager;
}  // namespace game

namespace game::testing {

class MainSceneFixture : public ::testing::Test {
 protected:
  explicit MainSceneFixture(const engine::EngineOptions& options);
  ~MainSceneFixture() override;

  /// The main scene on the editing screen of a new design.
  void OpenNewDesign();
  void Frames(int count);
  /// Clicks the button at `path`, which must be shown.
  void Click(const std::string& path);
  std::string CurrentMenu();
  MenuMenager& menus();
  ModelMenager& models();

  engine::Engine engine;
  engine::NullDevice device;
  std::unique_ptr<app::EngineServices> services;
};

}  // namespace game::testing

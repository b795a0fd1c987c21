/*
 * Builds the game around each test and takes it down again. The suite's device is made first and
 * outlives each engine set up on it, and the program-wide GlobalVariables and Input are reset both
 * before and after a test.
 */
#include "tests/game/gallery/HeadlessSceneFixture.h"

#include <filesystem>

#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/storage/PersistentData.h"
#include "game/GameFixture.h"

namespace game::testing {

void HeadlessSceneFixture::SetUpTestSuite() {
  device_ = engine::CreateDevice(engine::DeviceKind::Headless, {kWidth, kHeight, "tests"});
}

void HeadlessSceneFixture::TearDownTestSuite() { device_.reset(); }

void HeadlessSceneFixture::SetUp() {
  if (!device_) GTEST_SKIP() << "no GL context for headless drawing";
  engine::EngineOptions options = RealSceneOptions("headless");
  options.screenWidth = kWidth;
  options.screenHeight = kHeight;
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  engine_ = std::make_unique<engine::Engine>(options);
  services_ = app::SetUpEngine(*engine_, *device_);
}

void HeadlessSceneFixture::TearDown() {
  // gtest calls TearDown even after a skipped SetUp, so there may be no engine.
  if (!engine_) return;
  // The path is read while the engine still exists; the folder is deleted only after services and
  // engine are gone.
  const std::filesystem::path data = engine_->data().folder();
  services_.reset();
  engine_.reset();
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::filesystem::remove_all(data);
}

void HeadlessSceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Frame(1.0f / 60);
}

}  // namespace game::testing

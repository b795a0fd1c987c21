#pragma once
// The real game drawn headless at 540 × 960: one offscreen GL device per test suite, and
// per test a fresh engine with the app's own set-up and a scratch data folder. Tests skip
// when the machine offers no GL context.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace game::testing {

class HeadlessSceneFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  void Frames(int count);

  static inline std::unique_ptr<engine::Device> device_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::EngineServices> services_;
};

}  // namespace game::testing

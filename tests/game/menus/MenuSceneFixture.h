#pragma once
// The real main scene, logic only, with stand-ins for the controllers the menus drive
// (strip, camera, social log-in, ads bridge) so their calls can be seen. Input is fed
// as device events; taps land on the widgets' screen points.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/menus/links/AdsBridgeLink.h"
#include "game/menus/links/CameraLink.h"
#include "game/menus/links/SocialLoginLink.h"
#include "game/menus/links/StripLink.h"
#include "platform/core/Component.h"
#include "app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/device/NullDevice.h"
#include "platform/core/Log.h"

namespace game {
class MenuMenager;
}

namespace game::testing {

struct StripStandIn : engine::Component, StripLink {
  ENGINE_COMPONENT(StripStandIn)
 public:
  void OpenScroll(bool open) override {
    calls.push_back(open ? "OpenScroll(true)" : "OpenScroll(false)");
    scrollOpen = open;
  }
  void RefreshScroll(const std::string& part) override { calls.push_back("RefreshScroll(" + part + ")"); }
  bool IsScrollOpen() const override { return scrollOpen; }
  bool IsScrollMode() const override { return false; }
  bool IsScrolling() const override { return scrolling; }
  std::vector<std::string> calls;
  bool scrollOpen = false;
  bool scrolling = false;
};

struct CameraStandIn : engine::Component, CameraLink {
  ENGINE_COMPONENT(CameraStandIn)
 public:
  void MoveCameraOut() override {
    ++movedOutCalls;
    movedIn = false;
  }
  bool IsMovedIn() const override { return movedIn; }
  bool IsMovedOut() const override { return !movedIn; }
  bool movedIn = false;
  int movedOutCalls = 0;
};

struct SocialStandIn : engine::Component, SocialLoginLink {
  ENGINE_COMPONENT(SocialStandIn)
 public:
  void UserLogin() override { ++logins; }
  int logins = 0;
};

struct AdsBridgeStandIn : engine::Component, AdsBridgeLink {
  ENGINE_COMPONENT(AdsBridgeStandIn)
 public:
  void StartCMSAction(const std::string& name) override { actions.push_back(name); }
  std::vector<std::string> actions;
};

class MenuSceneFixture : public ::testing::Test {
 protected:
  MenuSceneFixture();
  ~MenuSceneFixture() override;

  /// Loads the main scene, adds the stand-ins (unless the real strip and camera are
  /// wanted) and runs the first frame.
  void LoadMainScene(bool standIns = true);
  void Frames(int count);
  void Seconds(float seconds);
  /// Presses and releases on the widget at `path`, a frame each.
  void Tap(const std::string& path);
  void PressBackKey();
  nlohmann::json Dump();
  std::string CurrentMenu();
  bool Active(const std::string& path);
  MenuMenager& menus();

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
  std::vector<std::string> log;
  StripStandIn* strip = nullptr;
  CameraStandIn* camera = nullptr;
  SocialStandIn* social = nullptr;

 private:
  engine::LogSink previousSink_;
};

}  // namespace game::testing

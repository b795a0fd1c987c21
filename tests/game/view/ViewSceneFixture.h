#pragma once
// The real main scene, logic only, on a 1080 × 1920 screen, with the view controllers of
// the scene and a stand-in strip that records what they ask of it. The first frame has
// run and the start design is on the model in "SelectModels".

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/menus/links/StripLink.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/device/NullDevice.h"

namespace app {
struct EngineServices;
}

namespace engine {
class GameObject;
}

namespace game {
class CameraMenager;
class CopyMenager;
class RotationOfModel;
}  // namespace game

namespace game::testing {

struct RecordingStrip : engine::Component, StripLink {
  ENGINE_COMPONENT(RecordingStrip)
 public:
  void OpenScroll(bool open) override { calls.push_back(open ? "OpenScroll(true)" : "OpenScroll(false)"); }
  void RefreshScroll(const std::string& part) override { calls.push_back("RefreshScroll(" + part + ")"); }
  bool IsScrollOpen() const override { return false; }
  bool IsScrollMode() const override { return false; }
  bool IsScrolling() const override { return false; }
  std::vector<std::string> calls;
};

class ViewSceneFixture : public ::testing::Test {
 protected:
  ViewSceneFixture();
  ~ViewSceneFixture() override;

  void SetUp() override;
  /// Opens the menu panel at `path` as its buttons do.
  void ShowMenu(const std::string& path);
  void Frames(int count);
  void Seconds(float seconds);
  void Press(const engine::Vector2& point);
  void MoveTo(const engine::Vector2& point);
  void Release();
  /// Press and release at a point, a frame each.
  void TapAt(const engine::Vector2& point);
  /// Where the 3D camera sees the centre of the object's collider.
  engine::Vector2 ScreenPointOf(const std::string& path);
  nlohmann::json Dump();
  engine::GameObject& Object(const std::string& path);

  RotationOfModel& rotation();
  CameraMenager& camera();
  CopyMenager& copy();

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
  RecordingStrip* strip = nullptr;
};

}  // namespace game::testing

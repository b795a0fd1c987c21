#pragma once
// The real main scene, logic only, with the strip opened on a catalog. Touches are fed as
// device pointer events at screen points worked out through the strip camera.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/device/NullDevice.h"
#include "platform/math/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {
class ScrollItem;
class ScrollMenager;
}  // namespace game

namespace game::testing {

class StripSceneFixture : public ::testing::Test {
 protected:
  StripSceneFixture();
  ~StripSceneFixture() override;

  /// Loads the main scene and opens the editing screen.
  void LoadMainScene();
  void Frames(int count);
  /// Shows a part type's catalog and waits until the cards are filled and in place.
  void OpenStrip(const std::string& type);

  void Press(const engine::Vector2& point);
  void MoveTo(const engine::Vector2& point);
  void Release();

  ScrollMenager& strip();
  /// The card in child order (0 .. 6).
  ScrollItem& card(std::size_t index);
  const engine::Camera& stripCamera();
  /// Screen point of a world point through the strip camera.
  engine::Vector2 ScreenPoint(const engine::Vector3& world);
  /// Screen point of the centre of a card.
  engine::Vector2 CardPoint(std::size_t index);
  /// Screen pixels covering `fraction` of a card's collider width at its centre.
  float CardWidthPixels(std::size_t index, float fraction);

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
};

}  // namespace game::testing

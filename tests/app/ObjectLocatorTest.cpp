// Where a script taps a 3D object: through the camera that draws the object's layer, so
// objects of a second camera (the strip's cards) are tapped where that camera shows them.

#include <gtest/gtest.h>

#include "app/harness/ObjectLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace app {
namespace {

constexpr int kStripLayer = 10;

class ObjectLocatorTest : public ::testing::Test {
 protected:
  ObjectLocatorTest() {
    main = &AddCamera("Main", {0, 0, -10}, engine::Camera::kEverything & ~(1u << kStripLayer), 0);
    main->gameObject().SetTag(std::string(engine::Camera::kMainCameraTag));
    strip = &AddCamera("Strip", {3, 1, -4}, 1u << kStripLayer, 1);
  }

  engine::Camera& AddCamera(const std::string& name, const engine::Vector3& position, std::uint32_t mask, float depth) {
    engine::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetCullingMask(mask);
    camera->SetDepth(depth);
    return *camera;
  }
  engine::Scene& scene() { return engine_.scenes().persistentScene(); }

  engine::Engine engine_;
  engine::Camera* main = nullptr;
  engine::Camera* strip = nullptr;
};

engine::Vector2 ScreenOf(const engine::Camera& camera, const engine::Vector3& world) {
  const engine::Vector3 point = camera.WorldToScreenPoint(world);
  return {point.x, point.y};
}

TEST_F(ObjectLocatorTest, AnObjectIsTappedThroughTheCameraThatDrawsItsLayer) {
  engine::GameObject& card = scene().CreateObject("Card");
  card.transform().SetPosition({3.5f, 1.2f, 0});
  engine::GameObject& hit = scene().CreateObject("Hit");
  hit.SetParent(&card, false);
  hit.AddComponent<engine::BoxCollider>();
  card.SetLayerRecursively(kStripLayer);
  EXPECT_EQ(CameraDrawingLayer(kStripLayer), strip);
  const auto point = LocateObject(card);
  ASSERT_TRUE(point);
  const engine::Vector2 expected = ScreenOf(*strip, hit.GetComponent<engine::BoxCollider>()->bounds().center);
  EXPECT_NEAR(point->x, expected.x, 1e-3f);
  EXPECT_NEAR(point->y, expected.y, 1e-3f);

  card.SetLayerRecursively(0);  // the main camera's again
  EXPECT_EQ(CameraDrawingLayer(0), main);
  const auto mainPoint = LocateObject(card);
  ASSERT_TRUE(mainPoint);
  EXPECT_NEAR(mainPoint->x, ScreenOf(*main, hit.transform().position()).x, 1e-3f);
}

TEST_F(ObjectLocatorTest, ALayerNoCameraDrawsHasNoTapPoint) {
  strip->SetCullingMask(0);
  engine::GameObject& card = scene().CreateObject("Card");
  card.SetLayer(kStripLayer);
  EXPECT_EQ(CameraDrawingLayer(kStripLayer), nullptr);
  EXPECT_FALSE(LocateObject(card));
}

}  // namespace
}  // namespace app

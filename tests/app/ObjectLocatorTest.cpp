// Where a script taps a 3D object: through the camera that shows it on top, so the strip's
// cards (a second camera over the main one, which draws every layer) are tapped where the
// strip camera shows them.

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
    main = &AddCamera("Main", {0, 0, -10}, engine::Camera::kEverything, 0);
    main->gameObject().SetTag(std::string(engine::Camera::kMainCameraTag));
    strip = &AddCamera("Strip", {40, 0, -4}, 1u << kStripLayer, 1);
    card = &scene().CreateObject("Card");
    card->transform().SetPosition({40.5f, 0.2f, 0});
    hit = &scene().CreateObject("Hit");
    hit->SetParent(card, false);
    hit->AddComponent<engine::BoxCollider>();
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
  engine::Vector3 HitCentre() const { return hit->GetComponent<engine::BoxCollider>()->bounds().center; }

  engine::Engine engine_;
  engine::Camera* main = nullptr;
  engine::Camera* strip = nullptr;
  engine::GameObject* card = nullptr;
  engine::GameObject* hit = nullptr;
};

void ExpectAt(const std::optional<engine::Vector2>& point, const engine::Camera& camera, const engine::Vector3& world) {
  ASSERT_TRUE(point);
  const engine::Vector3 expected = camera.WorldToScreenPoint(world);
  EXPECT_NEAR(point->x, expected.x, 1e-3f);
  EXPECT_NEAR(point->y, expected.y, 1e-3f);
}

TEST_F(ObjectLocatorTest, AnObjectIsTappedThroughTheCameraThatShowsItsLayerOnTop) {
  card->SetLayerRecursively(kStripLayer);
  ExpectAt(LocateObject(*card), *strip, HitCentre());

  card->transform().SetPosition({0.5f, 0.2f, 0});  // where only the main camera looks
  ExpectAt(LocateObject(*card), *main, HitCentre());

  strip->transform().SetPosition({0.5f, 0.2f, -4});  // both look at it now
  ExpectAt(LocateObject(*card), *strip, HitCentre());
  card->SetLayerRecursively(0);  // a layer the strip camera does not draw
  ExpectAt(LocateObject(*card), *main, HitCentre());
}

TEST_F(ObjectLocatorTest, AnObjectNoCameraShowsHasNoTapPoint) {
  card->SetLayerRecursively(kStripLayer);
  strip->SetCullingMask(0);
  main->SetCullingMask(0);
  EXPECT_FALSE(LocateObject(*card));
  main->SetCullingMask(engine::Camera::kEverything);
  card->transform().SetPosition({0, 0, -20});  // behind both cameras
  EXPECT_FALSE(LocateObject(*card));
}

}  // namespace
}  // namespace app

// Camera queries without any GL: a logic-only engine is all they need.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

// Each component gets its own non-fatal check, so a failure reports all the axes that are off.
// Failures point into this helper, not at the caller, which is why the loop over screen points
// adds a trace. The default tolerance serves world units and pixels alike: a screen position may
// be off by a thousandth of a pixel.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraMath : public ::testing::Test {
 protected:
  // The object goes into the persistent scene of the fixture's engine, so the returned reference
  // is good until the test ends. The pose is set before the component is added, and cameras from
  // earlier calls stay in the scene beside the new one.
  Camera& AddCamera(const Vector3& position = vec3::zero, const Vector3& euler = vec3::zero,
                    const std::string& name = "Camera") {
    GameObject& object = engine_.scenes().persistentScene().CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return *object.AddComponent<Camera>();
  }

  Engine engine_;  // 540 × 960 screen
};

TEST_F(CameraMath, ARayThroughTheScreenCentreIsTheCameraForwardFromTheNearPlane) {
  struct Pose {
    Vector3 position;
    Vector3 euler;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{1, 2, -10}, {0, 90, 0}}, {{-3, 1, 4}, {30, -45, 10}}};
  for (const Pose& pose : poses) {
    Camera& camera = AddCamera(pose.position, pose.euler);
    const Vector3 forward = camera.transform().forward();
    // (270, 480) is the middle of the 540 × 960 screen.
    const Ray ray = camera.ScreenPointToRay({270, 480});
    ExpectNear(ray.direction, forward);
    // The ray starts on the near plane, not at the camera. On the centre line the distance to that
    // plane is just nearClipPlane, so one step along forward gives the expected origin.
    ExpectNear(ray.origin, pose.position + forward * camera.nearClipPlane());
    // Objects of earlier poses are not destroyed, so each camera is switched off before the next
    // one is added.
    camera.gameObject().SetActive(false);
  }
}

TEST_F(CameraMath, ScreenToWorldAndBackIsTheSamePoint) {
  Camera& camera = AddCamera({1, 2, -5}, {10, 20, 0});
  // The second viewport covers x 270 to 540 and y 240 to 720 in pixels. The screen point (0, 0) is
  // then outside it, at viewport coordinates (-1, -0.5), so the conversions must extend past the
  // edges without clamping.
  for (const Rect& viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0.25f, 0.5f, 0.5f}}) {
    camera.SetRect(viewport);
    for (const Vector3& screen : {Vector3(0, 0, 1), Vector3(270, 480, 10), Vector3(500, 30, 2.5f)}) {
      SCOPED_TRACE(::testing::Message() << screen.x << ", " << screen.y << ", " << screen.z);
      const Vector3 world = camera.ScreenToWorldPoint(screen);
      ExpectNear(camera.WorldToScreenPoint(world), screen);
      // z is the distance in front of the camera along its forward axis.
      EXPECT_NEAR(glm::dot(world - camera.transform().position(), camera.transform().forward()), screen.z, 1e-3f);
    }
  }
}

TEST_F(CameraMath, TheVerticalFieldOfViewSpansTheViewportHeight) {
  Camera& camera = AddCamera();
  camera.SetFieldOfView(90);  // half-height 1 at distance 1
  // At 90 degrees the half-height equals the distance, so at depth 2 the view reaches from y = -2
  // to y = 2 and those points land on the top and bottom edges. The half-width there is 2 × 540 /
  // 960 = 1.125, which lands on the right edge.
  ExpectNear(camera.WorldToScreenPoint({0, 2, 2}), {270, 960, 2});
  ExpectNear(camera.WorldToScreenPoint({0, -2, 2}), {270, 0, 2});
  ExpectNear(camera.WorldToScreenPoint({2 * 540.0f / 960, 0, 2}), {540, 480, 2});  // +x is to the right
}

TEST_F(CameraMath, TheAspectFollowsTheScreenAndTheViewport) {
  struct Case {
    int width;
    int height;
    Rect rect;
    float aspect;
  };
  // The expected aspect is that of the viewport in pixels: half the width of a 1000 × 1000 screen
  // is 500 / 1000 = 0.5.
  const Case cases[] = {
      {540, 960, {0, 0, 1, 1}, 0.5625f},
      {1920, 1080, {0, 0, 1, 1}, 16.0f / 9},
      {1000, 1000, {0, 0, 0.5f, 1}, 0.5f},
  };
  Camera& camera = AddCamera();
  for (const Case& c : cases) {
    // One camera goes through all the cases, so aspect and pixelRect must follow the current
    // screen size and not the one at the camera's creation.
    engine_.screen().width = c.width;
    engine_.screen().height = c.height;
    camera.SetRect(c.rect);
    EXPECT_FLOAT_EQ(camera.aspect(), c.aspect);
    const Rect pixels = camera.pixelRect();
    EXPECT_FLOAT_EQ(pixels.width, c.rect.width * float(c.width));
    // Viewport (1, 1) is the upper right corner of the pixel rectangle, whatever the screen size.
    ExpectNear(camera.ViewportToScreenPoint({1, 1, 0}), {pixels.x + pixels.width, pixels.y + pixels.height, 0});
  }
}

TEST_F(CameraMath, MainIsTheEnabledMainCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = AddCamera(vec3::zero, vec3::zero, "First");
  Camera& tagged = AddCamera(vec3::zero, vec3::zero, "Tagged");
  // With no tag set the camera created first wins; the tag below then outranks that order.
  EXPECT_EQ(Camera::main(), &first);
  tagged.gameObject().SetTag(std::string(Camera::kMainCameraTag));
  EXPECT_EQ(Camera::main(), &tagged);
  // Disabling the component is enough to drop a tagged camera from the choice; deactivating the
  // whole object, as done next, has the same effect.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraMath, SceneSettingsConfigureTheCamera) {
  // The culling mask has one bit per layer: 1280 = 256 + 1024, which is bits 8 and 10, so layer 0
  // is left out.
  const nlohmann::json entry = {{"fieldOfView", 35},          {"nearClipPlane", 0.1},     {"farClipPlane", 50},
                                {"clearFlags", "Depth"},      {"backgroundColor", "#FF8000"}, {"cullingMask", 1280},
                                {"depth", -1},                {"rect", {0, 0.5, 1, 0.5}}};
  Camera& camera = AddCamera();
  camera.Configure(ComponentSettings(engine_, entry, "test scene"));
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 35);
  EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(camera.farClipPlane(), 50);
  EXPECT_EQ(camera.clearFlags(), CameraClearFlags::Depth);
  // The hex pair 80 is 128, hence 128 / 255 for green. The conversion to Vector3 drops alpha from
  // the comparison.
  ExpectNear(Vector3(camera.backgroundColor()), {1, 128 / 255.0f, 0});
  EXPECT_TRUE(camera.SeesLayer(8));
  EXPECT_TRUE(camera.SeesLayer(10));
  EXPECT_FALSE(camera.SeesLayer(0));
  EXPECT_FLOAT_EQ(camera.depth(), -1);
  EXPECT_FLOAT_EQ(camera.rect().y, 0.5f);

  // As a two's complement number -1 has all bits set, so it must read back as the mask for all
  // layers.
  camera.Configure(ComponentSettings(engine_, {{"cullingMask", -1}}, "test scene"));
  EXPECT_EQ(camera.cullingMask(), Camera::kEverything);
}

}  // namespace
}  // namespace engine

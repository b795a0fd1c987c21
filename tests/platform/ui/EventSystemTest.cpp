/*
 * Sends simulated pointer input through a UI scene and checks which component gets the press, the
 * release and the click. Overlapping targets share one centred rectangle, so a tap at its middle
 * lies on all of them, and drawing order, canvas mode or group settings must decide between them.
 * Clicks are counted by button listeners that write to the test's local variables, raw presses and
 * releases by a probe component. Tests that look at a state between press and release queue the
 * input themselves and run a frame to deliver it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RectSpec;
using testing::UiTestScene;

/// Records the pointer events it receives.
class PointerProbe : public Component, public PointerDownHandler, public PointerUpHandler {
  ENGINE_COMPONENT(PointerProbe)

 public:
  // Counts raw presses and releases apart from clicks, so a test can tell a press that ended
  // without a click from one that never arrived.
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerUp(const PointerEvent&) override { ++ups; }
  int downs = 0;
  int ups = 0;
};

// The fields are lower anchor, upper anchor, pivot, position and size. On the 1080 by 1920 test
// screen this covers x 340 to 740 and y 760 to 1160.
const RectSpec kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
const Vector2 kCentrePoint{540, 960};

class EventSystemTest : public ::testing::Test {
 protected:
  // The listener keeps a reference to `clicks`, so the counter must outlive the taps. With no
  // parent given, the button goes to the scene's default place.
  Button& AddButton(const std::string& name, int& clicks, GameObject* parent = nullptr) {
    auto* button = scene.Add(name, kCentre, parent).AddComponent<Button>();
    button->AddListener([&clicks] { ++clicks; });
    return *button;
  }
  UiTestScene scene;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostTargetOnly) {
  int lower = 0, upper = 0;
  AddButton("Lower", lower);
  AddButton("Upper", upper);  // a later sibling draws on top
  scene.Tap(kCentrePoint);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);
}

// The label covers the button and is the topmost graphic, but it handles no clicks, so the click
// has to pass up to its parent.
TEST_F(EventSystemTest, ClickGoesToTheParentButtonOfAnInnerGraphic) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  scene.Add("Label", kCentre, &button.gameObject());
  scene.Tap(kCentrePoint);
  EXPECT_EQ(clicks, 1);
}

struct GroupCase {
  const char* name;
  // Decides whether the group's graphics stop the pointer at all; `interactable` decides whether
  // the controls inside react once it has stopped there.
  bool blocksRaycasts;
  bool interactable;
  int lowerClicks;  // the button under the group's panel
  int innerClicks;  // the button inside the group
};
// Names the case in test listings and failure messages.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupClickTest : public EventSystemTest, public ::testing::WithParamInterface<GroupCase> {};

// The panel is added after "Lower" and covers it, and "Inner" lies inside the panel, so the tap
// meets Inner, the panel and Lower in that order.
TEST_P(CanvasGroupClickTest, GroupDecidesWhoGetsTheClick) {
  const GroupCase& c = GetParam();
  int lower = 0, inner = 0;
  AddButton("Lower", lower);
  GameObject& panel = scene.Add("Panel", kCentre);
  auto* group = panel.AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(c.blocksRaycasts);
  group->SetInteractable(c.interactable);
  AddButton("Inner", inner, &panel);
  scene.Tap(kCentrePoint);
  EXPECT_EQ(lower, c.lowerClicks);
  EXPECT_EQ(inner, c.innerClicks);
}

// An open group lets Inner take the click. A blocking group that is not interactable swallows it:
// Inner does not react, yet Lower stays covered. Without blocking, the pointer passes the whole
// group, Inner included, and reaches Lower.
INSTANTIATE_TEST_SUITE_P(Groups, CanvasGroupClickTest,
                         ::testing::Values(GroupCase{"open", true, true, 0, 1},
                                           GroupCase{"blocking but not interactable", true, false, 0, 0},
                                           GroupCase{"letting rays through", false, true, 1, 0}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names can't contain spaces, so "letting rays through" becomes
                           // "letting_rays_through".
                           for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

TEST_F(EventSystemTest, DisabledSystemDeliversNothingUntilReenabled) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  auto* probe = button.gameObject().AddComponent<PointerProbe>();
  ASSERT_EQ(EventSystem::current(), scene.events);

  scene.events->SetEnabled(false);
  // While the only system is disabled there is no current one, so code that asks for it has to
  // expect null.
  EXPECT_EQ(EventSystem::current(), nullptr);
  scene.Tap(kCentrePoint);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(probe->downs, 0);
  EXPECT_EQ(probe->ups, 0);

  scene.events->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(), scene.events);
  scene.Tap(kCentrePoint);
  // Exactly one click and one press show that the tap made while disabled was dropped, not held
  // back and delivered later.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

TEST_F(EventSystemTest, DragPastTheThresholdIsNotAClickButStillReleases) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  auto* probe = button.gameObject().AddComponent<PointerProbe>();
  scene.Drag(kCentrePoint, kCentrePoint + Vector2(scene.events->dragThreshold() * 0.5f, 0));
  EXPECT_EQ(clicks, 1);  // a small wobble is still a tap
  // Without a drag handler the press is not a drag: the click still counts when released on it.
  scene.Drag(kCentrePoint, kCentrePoint + Vector2(150, 0));
  // The release was at x 690, still inside the button's right edge at 740.
  EXPECT_EQ(clicks, 2);
  // Ends at x 940, well past the edge at 740, so no click follows.
  scene.Drag(kCentrePoint, kCentrePoint + Vector2(400, 0));  // released off the button
  EXPECT_EQ(clicks, 2);
  // Each of the three gestures gave one press and one release. The last release went to the object
  // that was pressed, although the pointer had left it.
  EXPECT_EQ(probe->downs, 3);
  EXPECT_EQ(probe->ups, 3);
}

// The input is queued step by step because the button has to be destroyed between press and
// release. When the release arrives, the pressed object is gone and must not be called.
TEST_F(EventSystemTest, PressOnADestroyedButtonIsForgotten) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  scene.engine.input().QueuePointerMove(kCentrePoint);
  scene.engine.input().QueuePointerButton(0, true);
  scene.Frame();
  scene.engine.scenes().persistentScene().Destroy(button.gameObject());
  scene.Frame();
  scene.engine.input().QueuePointerButton(0, false);
  scene.Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, OverlayCanvasIsHitBeforeACameraCanvas) {
  int overlayClicks = 0, cameraClicks = 0;
  AddButton("OverlayButton", overlayClicks);
  GameObject& cameraCanvas = scene.engine.scenes().persistentScene().CreateObject("CameraCanvas");
  cameraCanvas.AddComponent<RectTransform>();
  auto* canvas = cameraCanvas.AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
  // Even with this order the camera canvas loses, because the overlay mode counts before the
  // sorting order.
  canvas->SetSortingOrder(10);
  AddButton("CameraButton", cameraClicks, &cameraCanvas);
  scene.Tap(kCentrePoint);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(cameraClicks, 0);
}

// The tint is read after a frame each time, since the queued input and the changed state take
// effect there.
TEST_F(EventSystemTest, ButtonTintFollowsPressAndInteractable) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  auto* image = button.gameObject().GetComponent<UiImage>();
  scene.engine.input().QueuePointerMove(kCentrePoint);
  scene.engine.input().QueuePointerButton(0, true);
  scene.Frame();
  EXPECT_EQ(image->tint(), button.colors().pressed);
  scene.engine.input().QueuePointerButton(0, false);
  scene.Frame();
  EXPECT_EQ(image->tint(), button.colors().highlighted);  // the mouse still hovers
  // A point far outside the button, which ends the hover.
  scene.engine.input().QueuePointerMove({5, 5});
  scene.Frame();
  EXPECT_EQ(image->tint(), button.colors().normal);
  button.SetInteractable(false);
  scene.Frame();
  EXPECT_EQ(image->tint(), button.colors().disabled);
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresTheClick) {
  int clicks = 0;
  Button& button = AddButton("Button", clicks);
  button.SetInteractable(false);
  scene.Tap(kCentrePoint);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine

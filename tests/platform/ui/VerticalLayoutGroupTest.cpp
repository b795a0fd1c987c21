// The vertical layout group stacks the shown children top down and sizes its rectangle;
// a scroll view reports when its content's children change, measured after the layout.

#include "platform/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RectSpec;
using testing::UiTestScene;

// Spans the parent's width and hangs from its top edge. The starting height of 10 is a placeholder
// that the layout has to replace.
const RectSpec kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}};

// The width of 50 is likewise meant to be overridden: laid-out rows are expected to reach the
// content's side padding.
RectSpec Row(float height, Vector2 pivot = Vector2(0.5f)) { return {Vector2(0.5f), Vector2(0.5f), pivot, {0, 0}, {50, height}}; }

struct Stacked {
  float top, bottom, left, right;  // pixels from the content's top-left corner
};

// Screen y grows upwards, so top and bottom are subtracted from the content's upper edge to count
// downwards. Right is the gap between the two right edges.
Stacked Within(GameObject& child, GameObject& content) {
  const UiRect c = content.GetComponent<RectTransform>()->ScreenRect();
  const UiRect r = child.GetComponent<RectTransform>()->ScreenRect();
  return {c.max.y - r.max.y, c.max.y - r.min.y, r.min.x - c.min.x, c.max.x - r.max.x};
}

class VerticalLayoutGroupTest : public ::testing::Test {
 protected:
  VerticalLayoutGroupTest() : content(scene.Add("Content", kTopStretch)) {}

  // Adds the group and configures it from JSON, as a scene entry would. It does not lay anything
  // out; the caller does that through LayOut or a frame.
  VerticalLayoutGroup& Group(const char* settings) {
    auto* group = content.AddComponent<VerticalLayoutGroup>();
    const nlohmann::json entry = nlohmann::json::parse(settings);
    group->Configure(ComponentSettings(scene.engine, entry, "test"));
    return *group;
  }

  float ContentHeight() const { return content.GetComponent<RectTransform>()->rect().height(); }

  UiTestScene scene;
  // Must stay declared after scene, because its initialiser creates the object in that scene.
  GameObject& content;
};

TEST_F(VerticalLayoutGroupTest, StacksShownChildrenInOrderAndSizesTheContent) {
  GameObject& first = scene.Add("First", Row(100), &content);
  GameObject& hidden = scene.Add("Hidden", Row(50), &content);
  GameObject& second = scene.Add("Second", Row(200, {0, 0}), &content);  // the pivot does not matter
  GameObject& leaving = scene.Add("Leaving", Row(70), &content);
  GameObject& third = scene.Add("Third", Row(300), &content);
  hidden.SetActive(false);
  // LayOut runs with no frame in between, so a destroyed child has to be left out at once, like
  // the hidden one, without taking height or spacing.
  content.scene().Destroy(leaving);
  Group(R"({"padding": [10, 20, 5, 15], "spacing": 4})").LayOut();

  struct Expected {
    GameObject* child;
    float top, bottom;
  };
  // Top padding 5 puts the first row at 5 to 105; each following row starts 4 after the previous
  // bottom, at 109 and 313. The last bottom, 613, plus the bottom padding 15 gives the content
  // height of 628.
  for (const Expected& e : {Expected{&first, 5, 105}, Expected{&second, 109, 309}, Expected{&third, 313, 613}}) {
    SCOPED_TRACE(e.child->name());
    const Stacked s = Within(*e.child, content);
    EXPECT_NEAR(s.top, e.top, 1e-3f);
    EXPECT_NEAR(s.bottom, e.bottom, 1e-3f);
    EXPECT_NEAR(s.left, 10, 1e-3f);
    EXPECT_NEAR(s.right, 20, 1e-3f);
  }
  EXPECT_NEAR(ContentHeight(), 628, 1e-3f);
}

TEST_F(VerticalLayoutGroupTest, FollowsChildrenComingAndGoingEveryFrame) {
  Group("{}");
  scene.Frame();
  // With no children and no padding the height falls from 10 to 0.
  EXPECT_NEAR(ContentHeight(), 0, 1e-3f);
  GameObject& a = scene.Add("A", Row(120), &content);
  scene.Add("B", Row(120), &content);
  scene.Frame();
  EXPECT_NEAR(ContentHeight(), 240, 1e-3f);
  a.SetActive(false);
  scene.Frame();
  EXPECT_NEAR(ContentHeight(), 120, 1e-3f);
  // The hidden child keeps its place in the child list, so index 1 is still B, which has moved up
  // to the top.
  EXPECT_NEAR(Within(*content.GetChild(1), content).top, 0, 1e-3f);
}

// A scroll view over a stacked content: what its listeners see, and when.
class ScrollContentTest : public ::testing::Test {
 protected:
  ScrollContentTest()
      : view(scene.Add("View", {Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {0, 0}, {800, 900}})),
        content(scene.Add("Content", kTopStretch, &view)) {
    content.AddComponent<VerticalLayoutGroup>();
    scroll = view.AddComponent<ScrollRect>();
    // The height is stored inside the listener, so the tests see what was true at the moment of
    // the event and not at the end of the frame.
    scroll->AddListener([this](const Vector2&) {
      ++notified;
      heightSeen = content.GetComponent<RectTransform>()->rect().height();
    });
  }

  void AddRows(int count) {
    for (int i = 0; i < count; ++i) scene.Add("Row", Row(300), &content);
  }

  UiTestScene scene;
  GameObject& view;
  // The declaration order scene, view, content matters, since each initialiser uses the member
  // before it.
  GameObject& content;
  ScrollRect* scroll = nullptr;
  int notified = 0;
  // A negative height means that no event has arrived yet.
  float heightSeen = -1;
};

TEST_F(ScrollContentTest, ReportsNewChildrenMeasuredAfterTheLayout) {
  AddRows(5);
  scene.Frame();
  EXPECT_EQ(notified, 1);
  EXPECT_NEAR(heightSeen, 1500, 1e-3f) << "the layout ran before the scroll view measured";
  scene.Frame();
  EXPECT_EQ(notified, 1) << "nothing changed";

  // A rebuild with as many rows of the same height changes no size and no position.
  for (std::size_t i = 0; i < content.childCount(); ++i) content.scene().Destroy(*content.GetChild(i));
  // The total is again 5 * 300 = 1500, so the changed set of children is the only thing left to
  // trigger the event.
  AddRows(5);
  scene.Frame();
  EXPECT_EQ(notified, 2);
  scene.Frame();
  EXPECT_EQ(notified, 2);
}

TEST_F(ScrollContentTest, ReportsAgainWhenShownAgain) {
  AddRows(2);
  scene.Frame();
  ASSERT_EQ(notified, 1);
  // Nothing is resized while the view is hidden; showing it again must by itself add exactly one
  // event.
  view.SetActive(false);
  scene.Frame();
  view.SetActive(true);
  scene.Frame();
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace engine

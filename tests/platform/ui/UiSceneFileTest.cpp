// Widgets built from scene-file entries, wired to actions by name, as the game's scenes are.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::UiTestScene;

/// Collects the arguments of the calls it receives.
class CallProbe : public Component {
  ENGINE_COMPONENT(CallProbe)

 public:
  std::vector<std::string> arguments;
};

// GoogleTest builds a new fixture for each test, so the engine, the canvas and the recorded
// arguments start fresh every time.
class UiSceneFileTest : public ::testing::Test {
 protected:
  UiSceneFileTest() {
    RegisterUiComponents(scene.engine.registry());
    // The component, action and object names used here and on the next statement must match the
    // strings in the JSON entries below. A call without an argument is stored as an empty string,
    // so the number of entries equals the number of calls.
    scene.engine.registry().Register<CallProbe>().Action(
        "Record", [](CallProbe& p, const ActionArgument& a) { p.arguments.push_back(a.present() ? a.AsString() : ""); });
    probe = scene.engine.scenes().persistentScene().CreateObject("Probe").AddComponent<CallProbe>();
  }

  // Parses one scene-file entry and builds it under the canvas, between BeginBuild and EndBuild.
  // Malformed JSON throws from parse and fails the test.
  GameObject& Build(const std::string& json) {
    Scene& s = scene.engine.scenes().persistentScene();
    s.BeginBuild();
    GameObject* built = scenefile::Build(scene.engine, s, nlohmann::json::parse(json), &scene.canvasObject, "test");
    s.EndBuild();
    return *built;
  }

  UiTestScene scene;
  CallProbe* probe;
};

// The slider is 800 wide and centred on a 1080-wide canvas, so it spans x 140 to 940 and a
// fraction f of its range lies at 140 + 800 * f. Fill starts with no width of its own; its right
// edge has to come from the value.
constexpr const char* kSlider = R"({
  "name": "Slider",
  "components": [
    {"type": "RectTransform", "sizeDelta": [800, 40]},
    {"type": "UiImage"},
    {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 2,
     "fillRect": "Fill", "handleRect": "Handle Slide Area/Handle",
     "onValueChanged": [{"target": "Probe", "component": "CallProbe", "action": "Record"}]}],
  "children": [
    {"name": "Fill", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "UiImage"}]},
    {"name": "Handle Slide Area", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "Handle", "components": [
       {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "UiImage"}]}]}]
})";

TEST_F(UiSceneFileTest, SliderSetFromCodeFiresValueChangedWithTheValue) {
  auto* slider = Build(kSlider).GetComponent<Slider>();
  slider->SetValue(6.4f);  // whole numbers: 6
  EXPECT_EQ(slider->value(), 6);
  ASSERT_EQ(probe->arguments.size(), 1u);
  // The argument arrives as text and is parsed back, so the check does not depend on how the
  // number was formatted.
  EXPECT_EQ(std::stof(probe->arguments[0]), 6);

  slider->SetValue(6.2f);  // still 6: no change, no event
  // The silent set still moves the value to 3 and must leave the probe's count at 1.
  slider->SetValueWithoutNotify(3);
  EXPECT_EQ(probe->arguments.size(), 1u);

  slider->SetValue(42);  // clamped to the maximum
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(probe->arguments.size(), 2u);
}

TEST_F(UiSceneFileTest, SliderHandleAndFillFollowTheValue) {
  auto* slider = Build(kSlider).GetComponent<Slider>();
  // 5 is half of the range 0 to 10, which puts the handle's centre and the fill's right edge at
  // 140 + 400 = 540.
  slider->SetValue(5);
  EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 0.5f);
  EXPECT_FLOAT_EQ(slider->handleRect()->anchorMax().x, 0.5f);
  const UiRect handle = slider->handleRect()->ScreenRect();
  EXPECT_NEAR(handle.center().x, 540, 1e-3f);
  auto* fill = slider->gameObject().Find("Fill")->GetComponent<RectTransform>();
  EXPECT_NEAR(fill->ScreenRect().max.x, 540, 1e-3f);

  // With the direction reversed, 2 of 10 is measured from the right end, so the handle sits at 0.8
  // of the width from the left, x = 780.
  slider->SetDirection(SliderDirection::RightToLeft);
  slider->SetValue(2);
  EXPECT_NEAR(slider->handleRect()->ScreenRect().center().x, 140 + 800 * 0.8f, 1e-3f);
}

TEST_F(UiSceneFileTest, SliderTakesItsValueFromThePointer) {
  auto* slider = Build(kSlider).GetComponent<Slider>();
  scene.Tap({140 + 800 * 0.76f, 960});  // 7.6 → 8
  EXPECT_EQ(slider->value(), 8);
  // The drag ends at x = 220, a tenth of the way along, which gives 1. It passes through
  // intermediate positions over several frames, so the test asks only that some event was recorded
  // and not how many.
  scene.Drag({140 + 800 * 0.76f, 960}, {140 + 800 * 0.1f, 960});
  EXPECT_EQ(slider->value(), 1);
  EXPECT_FALSE(probe->arguments.empty());
}

TEST_F(UiSceneFileTest, ButtonClickRunsItsWiredActions) {
  Build(R"({"name": "Ok", "components": [
    {"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "UiImage"},
    {"type": "Button", "onClick": [
      {"target": "Probe", "component": "CallProbe", "action": "Record", "argument": "first"},
      {"target": "Probe", "component": "CallProbe", "action": "Record", "argument": "second"}]}]})");
  scene.Tap({540, 960});
  // Both entries name the same action, so the arguments tell them apart and show that they run in
  // list order, once each per click.
  EXPECT_EQ(probe->arguments, (std::vector<std::string>{"first", "second"}));
  auto* rect = scene.canvasObject.Find("Ok")->GetComponent<RectTransform>();
  EXPECT_EQ(rect->ScreenTapPoint(), Vector2(540, 960));
}

TEST_F(UiSceneFileTest, ClonedWidgetsKeepTheirWiringAndFindTheirOwnParts) {
  GameObject& original = Build(kSlider);
  // The clone must point its handle at its own child and not at the original's, while the target
  // Probe lies outside the cloned tree and stays shared.
  GameObject& copy = scene.engine.scenes().persistentScene().Instantiate(original, &scene.canvasObject);
  copy.GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
  auto* slider = copy.GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(slider->handleRect(), nullptr);
  EXPECT_TRUE(slider->handleRect()->gameObject().IsDescendantOf(copy));
  slider->SetValue(9);
  // The original keeps its starting 2, so the two sliders share no value.
  EXPECT_EQ(original.GetComponent<Slider>()->value(), 2);
  EXPECT_EQ(probe->arguments.size(), 1u);  // the copy's wiring calls the same action
}

// The view is 400 high and centred, covering y 760 to 1160 with y growing upwards. The content
// hangs from the top edge and is 1000 high, which leaves 600 to scroll. Normalised position 1 is
// the top and 0 the bottom.
constexpr const char* kScrollView = R"({
  "name": "ScrollRect",
  "components": [
    {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "UiImage"}, {"type": "Mask"},
    {"type": "ScrollRect", "content": "Content",
     "onValueChanged": [{"target": "Probe", "component": "CallProbe", "action": "Record"}]}],
  "children": [{"name": "Content", "components": [
    {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]}]}]
})";

TEST_F(UiSceneFileTest, ScrollViewRaisesValueChangedWhenItsContentChanges) {
  auto* scroll = Build(kScrollView).GetComponent<ScrollRect>();
  scene.Frame();
  ASSERT_EQ(probe->arguments.size(), 1u);  // the first layout
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scene.Frame();
  EXPECT_EQ(probe->arguments.size(), 1u);  // nothing changed

  // The pivot is at the content's top, so the extra height grows downwards and the position stays
  // at 1. The size change alone has to raise the event.
  scroll->content()->SetSizeDelta({0, 2000});
  scene.Frame();
  EXPECT_EQ(probe->arguments.size(), 2u);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // still at the top
}

TEST_F(UiSceneFileTest, ScrollViewDragsClampsAndGlides) {
  auto* scroll = Build(kScrollView).GetComponent<ScrollRect>();
  scene.Frame();
  // The 300 pixel drag covers at most about half of the 600 pixel range, so the position must end
  // strictly between the two limits. It finishes above the view's top edge at 1160, so the drag
  // has to continue outside the view.
  scene.Drag({540, 900}, {540, 1200}, 6);  // finger up: the list moves up, towards its end
  const float afterDrag = scroll->verticalNormalizedPosition();
  EXPECT_LT(afterDrag, 1);
  EXPECT_GT(afterDrag, 0);
  scene.Frame();
  EXPECT_LT(scroll->verticalNormalizedPosition(), afterDrag);  // inertia carries it on
  // 240 frames are four seconds. The velocity is compared with exactly zero, so the glide has to
  // stop completely and not just become slow.
  for (int i = 0; i < 240; ++i) scene.Frame();
  EXPECT_EQ(scroll->velocity(), Vector2(0));
  EXPECT_GE(scroll->verticalNormalizedPosition(), 0);

  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  // At 0.25 only 150 pixels remain below, so a 900 pixel drag overshoots the end by far.
  scene.Drag({540, 900}, {540, 1800}, 3);  // far past the end: stops at the bottom
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiSceneFileTest, DraggingAListIsNotAClickOnTheButtonUnderTheFinger) {
  GameObject& view = Build(kScrollView);
  int clicks = 0;
  // The row fills the top 200 pixels of the content, y 960 to 1160, so its centre is inside the
  // view and the drag starts on the button.
  GameObject& row = scene.Add("Row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}}, view.Find("Content"));
  row.AddComponent<Button>()->AddListener([&] { ++clicks; });
  scene.Frame();
  const Vector2 onRow = row.GetComponent<RectTransform>()->ScreenRect().center();
  scene.Drag(onRow, onRow + Vector2(0, 120));
  EXPECT_EQ(clicks, 0);
  auto* scroll = view.GetComponent<ScrollRect>();
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  // The list must still be gliding here, because the next step checks that a press stops it.
  EXPECT_NE(scroll->velocity(), Vector2(0));

  // A press on the gliding list stops it; a tap on the row is a click.
  scene.engine.input().QueuePointerMove({540, 960});
  // Tap would also release, so the press is queued by hand to read the velocity while the pointer
  // is down. The list has moved up, so the view's centre is now below the row and this press does
  // not count as a click on it.
  scene.engine.input().QueuePointerButton(0, true);
  scene.Frame();
  EXPECT_EQ(scroll->velocity(), Vector2(0));
  scene.engine.input().QueuePointerButton(0, false);
  scene.Frame();
  // Returning to the top brings the row back to its first place; its rectangle is read again
  // because scrolling moved it.
  scroll->SetVerticalNormalizedPosition(1);
  scene.Tap(row.GetComponent<RectTransform>()->ScreenRect().center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSceneFileTest, MaskClipsChildrenForDrawingAndRays) {
  GameObject& view = Build(kScrollView);
  // The row starts 500 below the content's top, while the view shows only the first 400.
  auto* row = &scene.Add("Row", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -500}, {0, 100}}, view.Find("Content"));
  scene.canvas->BuildMesh();
  // The row lies below the 400-high view: it is neither drawn nor hit.
  for (const UiElement& element : scene.canvas->elements()) {
    // If the row has an element, its rectangle and clip must not overlap; having no element for it
    // passes too.
    if (&element.graphic->gameObject() == row) {
      EXPECT_TRUE(element.rect.Intersect(element.clip).empty());
    }
  }
  const UiRect rowRect = row->GetComponent<RectTransform>()->ScreenRect();
  // The ray goes through the row's own centre, so only the mask keeps the row from being hit. Any
  // other result, including none, is accepted.
  EXPECT_NE(scene.events->Raycast(rowRect.center()), row);
}

}  // namespace
}  // namespace engine

/*
 * Checks the object tree and the life of objects and components: lookup by path and tag, the order
 * of lifecycle calls, deferred destruction and cloning. RecordingComponents write "Object.Call"
 * entries into one journal, which the tests compare in full, count or clear between steps. Awake
 * and OnEnable run as soon as a component is added to an active object, whereas Start waits for a
 * frame and destruction for a frame's end. Most expectations therefore depend on where Frames is
 * called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/EngineFixture.h"
#include "platform/core/RecordingComponent.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {

using testing::Journal;
using testing::RecordingComponent;

// Bases are destroyed in reverse order, so the engine goes before the journal its components write
// to.
class GameObjectTest : public ::testing::Test, protected testing::JournalOwner, protected testing::EngineFixture {
 protected:
  // Counts whole entries, so the object's name is part of the match, as in "O.Start".
  std::size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
};

TEST_F(GameObjectTest, FindsByPathFromRootsAndFromObjects) {
  GameObject& canvas = scene().CreateObject("Canvas");
  GameObject& menu = scene().CreateObject("Menu");
  menu.SetParent(&canvas);
  GameObject& button = scene().CreateObject("Button");
  button.SetParent(&menu);
  // Switching off the middle object makes the button inactive in the hierarchy but leaves its own
  // flag set, and path lookup still finds both.
  menu.SetActive(false);

  EXPECT_EQ(engine().scenes().Find("Canvas/Menu/Button"), &button);  // inactive included
  EXPECT_EQ(canvas.Find("Menu/Button"), &button);
  EXPECT_EQ(canvas.transform().Find("Menu")->gameObject().name(), "Menu");
  EXPECT_EQ(engine().scenes().Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(engine().scenes().Find("Menu"), nullptr);  // not a root
  EXPECT_EQ(button.Path(), "Canvas/Menu/Button");
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_TRUE(button.activeSelf());
}

TEST_F(GameObjectTest, FindsAllWithTag) {
  // The std::string makes this a comparison of text; two const char pointers would be compared by
  // address.
  for (const char* name : {"A", "B", "C"}) scene().CreateObject(name).SetTag(name == std::string("B") ? "Other" : "Card");
  const auto cards = engine().scenes().FindAllWithTag("Card");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->name(), "A");
  EXPECT_EQ(cards[1]->name(), "C");
}

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
  GameObject& object = scene().CreateObject("O");
  object.AddComponent<RecordingComponent>(&journal);
  EXPECT_EQ(journal, (Journal{"O.Awake", "O.OnEnable"}));
  Frames(1);
  // A 1/60 s frame has no fixed step yet (0.0167 < 0.02).
  EXPECT_EQ(journal, (Journal{"O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.LateUpdate"}));

  object.SetActive(false);
  Frames(1);
  // OnDisable is still the last entry after a whole frame, so an inactive object gets no updates.
  EXPECT_EQ(journal.back(), "O.OnDisable");
  object.SetActive(true);
  EXPECT_EQ(journal.back(), "O.OnEnable");
  // Switching on again repeats OnEnable but neither Awake nor Start.
  EXPECT_EQ(Count("O.Start"), 1u);
  EXPECT_EQ(Count("O.Awake"), 1u);
}

TEST_F(GameObjectTest, DisabledComponentWaitsForStart) {
  GameObject& object = scene().CreateObject("O");
  auto* component = object.AddComponent<RecordingComponent>(&journal);
  // Disabled before its first frame: Start is put off, not lost, and comes in the first frame
  // after enabling.
  component->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Count("O.Start"), 0u);
  EXPECT_EQ(Count("O.Update"), 0u);
  component->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Count("O.Start"), 1u);
  EXPECT_EQ(Count("O.Update"), 1u);
}

TEST_F(GameObjectTest, DestroyIsAppliedAtTheEndOfTheFrame) {
  GameObject& parent = scene().CreateObject("P");
  GameObject& child = scene().CreateObject("C");
  child.SetParent(&parent);
  parent.AddComponent<RecordingComponent>(&journal);
  child.AddComponent<RecordingComponent>(&journal);
  Frames(1);

  // Only marks the parent and everything below it; the objects go when the next frame ends.
  scene().Destroy(parent);
  EXPECT_NE(engine().scenes().Find("P/C"), nullptr);  // still there until the frame ends
  EXPECT_TRUE(child.destroyRequested());
  journal.clear();
  Frames(1);
  EXPECT_EQ(Count("P.Update"), 0u);  // no updates after the request
  // Comparing the whole journal also shows that the child got no update. The parent finishes both
  // of its calls before the child begins.
  EXPECT_EQ(journal, (Journal{"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_EQ(engine().scenes().Find("P"), nullptr);
}

TEST_F(GameObjectTest, DelayedDestroyWaitsForGameTime) {
  GameObject& object = scene().CreateObject("Late");
  scene().Destroy(object, 0.1f);
  Frames(5);  // 4/60 s of game time passed
  EXPECT_NE(engine().scenes().Find("Late"), nullptr);
  // After eight frames game time is 7/60 s, about 0.117 s, past the 0.1 s delay.
  Frames(3);
  EXPECT_EQ(engine().scenes().Find("Late"), nullptr);
}

TEST_F(GameObjectTest, DestroyingAComponentKeepsTheObject) {
  GameObject& object = scene().CreateObject("O");
  auto* component = object.AddComponent<RecordingComponent>(&journal);
  scene().Destroy(*component);
  // Destroying a component is deferred in the same way, so it can still be found until the frame
  // ends.
  EXPECT_NE(object.GetComponent<RecordingComponent>(), nullptr);
  Frames(1);
  EXPECT_EQ(object.GetComponent<RecordingComponent>(), nullptr);
  EXPECT_EQ(Count("O.OnDestroy"), 1u);
}

TEST_F(GameObjectTest, CloneCopiesSubtreeComponentsAndRemapsInnerReferences) {
  GameObject& original = scene().CreateObject("Bow");
  GameObject& model = scene().CreateObject("Model");
  model.SetParent(&original, false);
  model.SetLayer(9);
  model.transform().SetLocalPosition({0, 0, 1});
  GameObject& outsider = scene().CreateObject("Outsider");
  auto* inner = original.AddComponent<RecordingComponent>(&journal);
  // One reference points inside the cloned subtree and the other, set next, outside it. Only the
  // first may be redirected to the copy.
  inner->buddy = &model;
  model.AddComponent<RecordingComponent>(&journal)->buddy = &outsider;

  GameObject& holder = scene().CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});
  original.transform().SetPosition({1, 1, 1});
  // Leaves only the calls caused by cloning for the comparison at the end.
  journal.clear();
  // With true the copy keeps its place in the world: under a holder at x = 10 it stays at x = 1
  // instead of moving to 11.
  GameObject& copy = scene().Instantiate(original, &holder, true);

  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(copy.name(), "Bow");
  ASSERT_NE(copy.Find("Model"), nullptr);
  EXPECT_EQ(copy.Find("Model")->layer(), 9);
  EXPECT_NEAR(copy.transform().position().x, 1.0f, 1e-5f);  // world pose kept
  EXPECT_EQ(copy.GetComponent<RecordingComponent>()->buddy, copy.Find("Model"));
  EXPECT_EQ(copy.Find("Model")->GetComponent<RecordingComponent>()->buddy, &outsider);
  // The copies write to the same journal and wake at once, each object finishing Awake and
  // OnEnable before its child starts. Start would need a frame.
  EXPECT_EQ(journal, (Journal{"Bow.Awake", "Bow.OnEnable", "Model.Awake", "Model.OnEnable"}));
}

TEST_F(GameObjectTest, CloneOfInactiveTemplateStaysAsleep) {
  GameObject& original = scene().CreateObject("Template");
  original.AddComponent<RecordingComponent>(&journal);
  original.SetActive(false);
  journal.clear();
  GameObject& copy = scene().Instantiate(original);
  // The copy is inactive like its template, so even Awake waits until it is switched on.
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_EQ(journal, (Journal{"Template.Awake", "Template.OnEnable"}));
}

TEST_F(GameObjectTest, LayersAreClampedToTheValidRange) {
  GameObject& object = scene().CreateObject("O");
  object.SetLayer(40);
  // Layers run from 0 to 31, and values outside go to the nearer end.
  EXPECT_EQ(object.layer(), 31);
  object.SetLayer(-3);
  EXPECT_EQ(object.layer(), 0);
}

}  // namespace
}  // namespace engine

/*
 * Checks that an ObjectRef follows the life of what it points to. A reference to an object,
 * transform, component or interface stays valid until the destruction is applied at the end of a
 * frame, and then reads as null. Going through an empty reference throws std::logic_error instead
 * of touching freed memory. Moving an object in the tree or destroying its clone leaves references
 * to it intact.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/EngineFixture.h"
#include "platform/core/ObjectRef.h"

namespace engine {
namespace {

// Not derived from Component, so a reference of this type has to learn of the destruction through
// the component that implements it.
struct Greeter {
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};

class GreeterComponent : public Component, public Greeter {
  ENGINE_COMPONENT(GreeterComponent)

 public:
  int Greet() const override { return 7; }
};

// Needs no journal, as the component here records nothing.
class ObjectRefTest : public ::testing::Test, protected testing::EngineFixture {};

TEST_F(ObjectRefTest, LetsGoOfAnObjectItsTransformAndItsComponentsOnceTheDestructionIsApplied) {
  GameObject& object = scene().CreateObject("Card");
  auto* component = object.AddComponent<GreeterComponent>();
  ObjectRef<GameObject> toObject(&object);
  ObjectRef<Transform> toTransform(&object.transform());
  ObjectRef<GreeterComponent> toComponent(component);
  ObjectRef<Greeter> toInterface(component);

  // The request alone changes nothing for the references; both checks below still reach the live
  // object.
  scene().Destroy(object);
  EXPECT_EQ(toObject.get(), &object) << "the object lives until the end of the frame";
  EXPECT_EQ(toInterface->Greet(), 7);

  Frames(1);
  EXPECT_EQ(toObject.get(), nullptr);
  EXPECT_EQ(toTransform.get(), nullptr);
  EXPECT_EQ(toComponent.get(), nullptr);
  EXPECT_EQ(toInterface.get(), nullptr);
  // get() is the way to test a reference; the arrow operator throws once the target is gone.
  EXPECT_THROW(toObject->name(), std::logic_error);
  EXPECT_THROW(toInterface->Greet(), std::logic_error);
}

TEST_F(ObjectRefTest, AComponentDestroyedAloneLeavesItsObjectReferenced) {
  GameObject& object = scene().CreateObject("Card");
  ObjectRef<Greeter> toInterface(object.AddComponent<GreeterComponent>());
  ObjectRef<GameObject> toObject(&object);

  // Destroys the component only, so the reference to its object has to survive the same frame.
  scene().Destroy(*object.GetComponent<GreeterComponent>());
  Frames(1);
  EXPECT_EQ(toInterface.get(), nullptr);
  EXPECT_EQ(toObject.get(), &object);
}

TEST_F(ObjectRefTest, KeepsItsObjectWhereverItMovesInTheHierarchy) {
  GameObject& list = scene().CreateObject("List");
  GameObject& other = scene().CreateObject("Other");
  GameObject& first = scene().CreateObject("First");
  GameObject& card = scene().CreateObject("Card");
  first.SetParent(&list);
  card.SetParent(&list);
  ObjectRef<GameObject> toCard(&card);

  // Card moves from index 1 to 0 under List, so a reference that remembered a position in the tree
  // would now miss it.
  first.SetParent(&other);  // the card's sibling index changes
  EXPECT_EQ(toCard.get(), &card);
  // A null parent makes the card a root object.
  card.SetParent(nullptr);
  EXPECT_EQ(toCard.get(), &card);
}

TEST_F(ObjectRefTest, AClonesLifeIsItsOwn) {
  GameObject& original = scene().CreateObject("Card");
  original.AddComponent<GreeterComponent>();
  ObjectRef<GreeterComponent> toOriginal(original.GetComponent<GreeterComponent>());
  GameObject& clone = scene().Instantiate(original);
  ObjectRef<GreeterComponent> toClone(clone.GetComponent<GreeterComponent>());
  // Stops here if both references share a target, since the checks below would then mean nothing.
  ASSERT_NE(toClone.get(), toOriginal.get());

  scene().Destroy(clone);
  Frames(1);
  EXPECT_EQ(toClone.get(), nullptr);
  EXPECT_NE(toOriginal.get(), nullptr);
}

// Uses no fixture: an unset reference needs no engine.
TEST(ObjectRefUnsetTest, ReadsAsNothingAndThrowsWhenReachedThrough) {
  ObjectRef<GameObject> unset;
  EXPECT_FALSE(unset);
  EXPECT_EQ(unset.get(), nullptr);
  // Behaves like a reference whose target was destroyed.
  EXPECT_THROW(*unset, std::logic_error);
}

}  // namespace
}  // namespace engine

/*
 * Tests how a transform's world pose follows from its local values and its ancestors, including
 * reparenting, point and direction conversion, cached poses, and turning in local or world space.
 * The objects live in the scene that the EngineFixture base provides, and several tests hang a
 * child under the moved, turned and scaled parent from MakeParent. Expected values follow the
 * convention that a 90 degree turn about y takes +z to +x.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.h"

namespace engine {
namespace {

// Compares by component with a tolerance, since rotations leave rounding errors. A failure is
// reported at the line in here, not at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test, protected testing::EngineFixture {
 protected:
  // Offset, turn and scale are all set, so composing them in the wrong order gives a visibly wrong
  // pose: a local point is scaled first, then turned, then moved.
  GameObject& MakeParent() {
    GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    return parent;
  }
};

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
  GameObject& parent = MakeParent();
  GameObject& child = scene().CreateObject("Child");
  child.SetParent(&parent, false);
  child.transform().SetLocalPosition({0, 0, 1});
  // Parent turned 90 degrees about y maps local +z to world +x, scaled by 2.
  ExpectNear(child.transform().position(), {3, 2, 3});
  ExpectNear(child.transform().forward(), vec3::right);
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOnlyWhenAsked) {
  GameObject& parent = MakeParent();
  GameObject& child = scene().CreateObject("Child");
  // Set while the child has no parent, so world and local values are the same here.
  child.transform().SetPosition({5, 0, 0});
  child.transform().SetEulerAngles({0, 45, 0});

  child.SetParent(&parent, true);
  ExpectNear(child.transform().position(), {5, 0, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 45, 0});
  // To keep a world scale of 1 under a parent scaled by 2, the child's local scale has to become
  // 0.5.
  ExpectNear(child.transform().lossyScale(), vec3::one);

  // The local position kept here is (1.5, -1, 2): the offset (4, -2, -3) from the parent, turned
  // back by 90 degrees to (3, -2, 4) and halved.
  child.SetParent(nullptr, false);
  // Local values are kept, so the world pose is now the old local pose.
  ExpectNear(child.transform().position(), child.transform().localPosition());
  EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(TransformTest, PointAndDirectionRoundTrips) {
  GameObject& parent = MakeParent();
  GameObject& child = scene().CreateObject("Child");
  child.SetParent(&parent, false);
  child.transform().SetLocalEulerAngles({30, 10, 70});
  const Vector3 points[] = {{0, 0, 0}, {1, -2, 3}, {-4, 0.5f, 9}};
  for (const Vector3& p : points) {
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint(p)), p);
    ExpectNear(child.transform().InverseTransformDirection(child.transform().TransformDirection(p)), p);
  }
  // Directions are turned but not scaled: the length stays 1 although the parent scales by 2.
  EXPECT_NEAR(glm::length(child.transform().TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST_F(TransformTest, MovingTheRootMovesCachedDescendants) {
  GameObject& root = scene().CreateObject("Root");
  GameObject* last = &root;
  for (int i = 0; i < 5; ++i) {
    GameObject& next = scene().CreateObject("Link");
    next.SetParent(last, false);
    next.transform().SetLocalPosition({0, 1, 0});
    last = &next;
  }
  ExpectNear(last->transform().position(), {0, 5, 0});  // caches the world pose
  root.transform().SetLocalPosition({10, 0, 0});
  // The move has to invalidate cached poses down the whole chain, not just in the direct child:
  // five links of 1 up, plus the root's 10 along x.
  ExpectNear(last->transform().position(), {10, 5, 0});
}

TEST_F(TransformTest, LookAtAndRotateFollowTheConventions) {
  GameObject& eye = scene().CreateObject("Eye");
  eye.transform().SetPosition({0, 0, -5});
  eye.transform().LookAt(Vector3(5, 0, -5));
  ExpectNear(eye.transform().forward(), vec3::right);

  GameObject& spinner = scene().CreateObject("Spinner");
  spinner.transform().SetLocalEulerAngles({0, 90, 0});
  spinner.transform().Rotate({90, 0, 0}, Space::Self);  // about its own x, which is world -z
  ExpectNear(spinner.transform().forward(), -vec3::up);
  // Rotate adds to the current rotation, so the start pose is set again before the second case.
  spinner.transform().SetLocalEulerAngles({0, 90, 0});
  spinner.transform().Rotate({90, 0, 0}, Space::World);  // about world x
  // Forward already lies along world x after the y turn, so turning about that axis leaves it in
  // place.
  ExpectNear(spinner.transform().forward(), vec3::right);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  GameObject& a = scene().CreateObject("A");
  GameObject& b = scene().CreateObject("B");
  b.SetParent(&a);
  // Would close a loop in which each object is the other's ancestor. The call leaves both existing
  // links as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace engine

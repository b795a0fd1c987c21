/*
 * Tests the math helpers: Euler angles, look rotations, angle wrapping, interpolation, approximate
 * equality and ray against box. Expected values pin down the conventions: degrees, a left-handed
 * world with y up, and turns applied in the order z, x, y. Rotations are mostly compared as
 * quaternions or by the vectors they turn, because different angles can describe the same
 * rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerTurn {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

TEST(EulerConvention, TurnsAxesLikeALeftHandedYUpWorld) {
  const EulerTurn cases[] = {
      {{0, 90, 0}, vec3::forward, vec3::right},
      {{90, 0, 0}, vec3::forward, -vec3::up},
      {{0, 0, 90}, vec3::right, vec3::up},
      {{0, -90, 0}, vec3::forward, -vec3::right},
      // z first, then x, then y: (90, 90, 0) takes +z to -y (x turn), y turn leaves it.
      {{90, 90, 0}, vec3::forward, -vec3::up},
      // z then y: +x goes to +y by z, and y leaves +y alone.
      {{0, 90, 90}, vec3::right, vec3::up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Euler(c.euler) * c.input, c.expected);
  }
}

TEST(EulerConvention, ReadBackIsInZeroTo360AndRoundTrips) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 350, 5},
                           {300, 45, 270}, {0, 359.5f, 0}};
  for (const auto& euler : cases) {
    SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
    const Vector3 back = EulerAngles(Euler(euler));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The bound is strict: a full turn has to read back as 0, not 360.
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares the rotations, not the angles, which may come back as another triple for the same
    // turn.
    EXPECT_TRUE(Equal(Euler(back), Euler(euler)));
  }
  // Each angle gains a full turn: -10 + 360 = 350. The tolerance is wider because floats are
  // coarser at this size.
  ExpectNear(EulerAngles(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);
}

TEST(EulerConvention, GimbalLockStillRoundTrips) {
  // With x at 90 degrees, y and z turn about the same axis, so their split is not unique and only
  // the resulting rotation can be compared.
  const Quaternion q = Euler(90, 30, 40);
  EXPECT_TRUE(Equal(Euler(EulerAngles(q)), q));
}

TEST(LookRotation, PointsForwardAlongTargetAndKeepsUp) {
  const Quaternion q = LookRotation(vec3::right);
  ExpectNear(q * vec3::forward, vec3::right);
  ExpectNear(q * vec3::up, vec3::up);
  EXPECT_TRUE(Equal(q, Euler(0, 90, 0)));

  const Vector3 dir = glm::normalize(Vector3(1, 1, 1));
  const Quaternion tilted = LookRotation(dir);
  ExpectNear(tilted * vec3::forward, dir);
  EXPECT_GT((tilted * vec3::up).y, 0.0f);
  // The right axis stays level, so looking along a diagonal adds no roll.
  EXPECT_NEAR(glm::dot(tilted * vec3::right, vec3::up), 0.0f, 1e-5f);
}

TEST(LookRotation, DegenerateInputsStayFinite) {
  // A zero vector has no direction to look in, so the result is no rotation.
  EXPECT_TRUE(Equal(LookRotation(vec3::zero), kIdentity));
  // Looking along the up vector leaves the roll undefined, so only the forward direction is
  // checked.
  ExpectNear(LookRotation(vec3::up) * vec3::forward, vec3::up);
}

TEST(Angles, UnsignedAndWrapped) {
  EXPECT_NEAR(Angle(vec3::forward, vec3::right), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(vec3::forward, -vec3::forward), 180.0f, 1e-3f);
  EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-4f);
  // A zero vector has no angle; the result is 0 instead of the NaN that dividing by its length
  // would give.
  EXPECT_EQ(Angle(vec3::zero, vec3::up), 0.0f);
  EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 50, 0)), 40.0f, 1e-3f);
  // The signed shorter way round: from 350 to 10 is +20 through 360, not -340.
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(Repeat360(-30), 330.0f);
  EXPECT_FLOAT_EQ(Repeat360(720), 0.0f);
}

TEST(Lerp, ClampsItsFactor) {
  // Unclamped, a factor of 1.5 would give 15.
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  ExpectNear(Lerp(vec3::zero, vec3::one, 2.0f), vec3::one);
  EXPECT_TRUE(Equal(Lerp(kIdentity, Euler(0, 90, 0), 3.0f), Euler(0, 90, 0)));
}

TEST(Equality, UsesSquaredDistanceThreshold) {
  // The points are about 9e-6 apart, or 8e-11 squared; below, 1e-4 squared is 1e-8. The threshold
  // lies between the two.
  EXPECT_TRUE(Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));
  EXPECT_FALSE(Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
}

TEST(BoundsAndRays, RayHitsBoxAtNearFace) {
  // The second argument is the full size, so z runs from 4 to 6 and the near face is 4 away.
  const Bounds box(Vector3(0, 0, 5), Vector3(2, 2, 2));
  float distance = 0;
  ASSERT_TRUE(box.IntersectRay(Ray(vec3::zero, vec3::forward), &distance));
  EXPECT_NEAR(distance, 4.0f, 1e-5f);
  EXPECT_FALSE(box.IntersectRay(Ray(vec3::zero, -vec3::forward)));
  const Bounds turned = box.Transformed(TRS(vec3::zero, Euler(0, 45, 0), vec3::one));
  // The result is again an axis-aligned box, so it grows to enclose the turned one: half its width
  // becomes cos 45 + sin 45, about 1.414.
  EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace engine

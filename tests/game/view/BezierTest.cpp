/*
 * Checks the cubic and quadratic Bezier formulas on bare points, then the curve and spline
 * components built on them. The components sit on an object that is moved, turned and scaled, so a
 * result left in local space would not match. Control points are stored in local space, while
 * points, directions and velocities on the curve come back in world space. In a spline every third
 * control point is a joint, and its mode governs the handles on either side.
 */
#include <gtest/gtest.h>

#include "game/view/Bezier.h"
#include "game/view/BezierCurve.h"
#include "game/view/BezierSpline.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace game {
namespace {

using engine::Vector3;

// Measures the distance between the two points, so one tolerance covers all three axes; `what`
// labels the failing check.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what = "") {
  EXPECT_LT(glm::distance(actual, expected), 1e-5f) << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z
                                                     << ")";
}

TEST(Bezier, CubicAndQuadraticFormsMatchTheirDefinitionsAndClampT) {
  const Vector3 p0{0, 0, 0}, p1{0, 2, 0}, p2{2, 2, 0}, p3{2, 0, 4};
  struct Case {
    float t;
    Vector3 cubic;
    Vector3 quadratic;
  };
  // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8, so x = 3/8 * 2 + 1/8 * 2 = 1. The
  // quadratic weights are 1/4, 1/2, 1/4, so y = 1/2 * 2 + 1/4 * 2 = 1.5. The rows for -1 and 2
  // have to give the end points, as t is clamped to 0..1.
  const Case cases[] = {
      {0, p0, p0},
      {0.5f, {1, 1.5f, 0.5f}, {0.5f, 1.5f, 0}},
      {1, p3, p2},
      {-1, p0, p0},
      {2, p3, p2},
  };
  for (const Case& c : cases) {
    ExpectNear(bezier::GetPoint(p0, p1, p2, p3, c.t), c.cubic, "cubic");
    ExpectNear(bezier::GetPoint(p0, p1, p2, c.t), c.quadratic, "quadratic");
  }
  // The derivative is the curve's slope: compare with a central difference.
  for (float t : {0.1f, 0.5f, 0.9f}) {
    // Small enough that t - h and t + h stay within 0..1 for the values used; past the ends the
    // clamping would falsify the slope.
    const float h = 1e-3f;
    const Vector3 slope = (bezier::GetPoint(p0, p1, p2, p3, t + h) - bezier::GetPoint(p0, p1, p2, p3, t - h)) / (2 * h);
    EXPECT_LT(glm::distance(bezier::GetFirstDerivative(p0, p1, p2, p3, t), slope), 1e-2f) << t;
    const Vector3 quadSlope = (bezier::GetPoint(p0, p1, p2, t + h) - bezier::GetPoint(p0, p1, p2, t - h)) / (2 * h);
    EXPECT_LT(glm::distance(bezier::GetFirstDerivative(p0, p1, p2, t), quadSlope), 1e-2f) << t;
  }
}

class BezierObjectTest : public ::testing::Test {
 protected:
  BezierObjectTest() : object(engine_.scenes().persistentScene().CreateObject("Curve")) {
    object.transform().SetLocalPosition({10, 0, 0});
    object.transform().SetLocalEulerAngles({0, 90, 0});
    object.transform().SetLocalScale({2, 2, 2});
  }
  // Declared before `object`, whose initialiser creates the object in this engine's scene; members
  // are initialised in order of declaration.
  engine::Engine engine_{engine::EngineOptions{}};
  engine::GameObject& object;
};

TEST_F(BezierObjectTest, ACurveIsEvaluatedInWorldSpace) {
  auto* curve = object.AddComponent<BezierCurve>();
  // No Reset call is needed here: a new curve already holds the default points, which run from x =
  // 1 to x = 4.
  ExpectNear(curve->GetPoint(0), object.transform().TransformPoint({1, 0, 0}), "reset points");
  curve->points = {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
  ExpectNear(curve->GetPoint(1), object.transform().TransformPoint({1, 0, 0}));
  // At the start the curve heads along local +y, which stays +y in the world.
  ExpectNear(curve->GetDirection(0), {0, 1, 0}, "direction");
  // P1 - P0 is (0, 1, 0), so the velocity is 3 * 1 * 2 = 6 along y. The object's offset of 10 must
  // not enter, since a velocity is not a position.
  ExpectNear(curve->GetVelocity(0), {0, 6, 0}, "velocity: 3 (P1 - P0), scaled by 2");
  curve->Reset();
  ExpectNear(curve->GetPoint(1), object.transform().TransformPoint({4, 0, 0}));
}

TEST_F(BezierObjectTest, SplineJointsKeepTheirModeWhenAHandleMoves) {
  auto* spline = object.AddComponent<BezierSpline>();
  // A further curve shares the joint where the first one ends, so it adds three points to the
  // four: seven in all.
  spline->AddCurve();
  ASSERT_EQ(spline->ControlPointCount(), 7);
  ASSERT_EQ(spline->CurveCount(), 2);
  ExpectNear(spline->GetControlPoint(6), {7, 0, 0}, "the new curve continues along +x");

  spline->SetControlPointMode(3, BezierControlPointMode::Mirrored);
  // Handle 2 now lies at (-1, 1, 0) from the joint at (4, 0, 0), so its mirror image is (4, 0, 0)
  // + (1, -1, 0) = (5, -1, 0).
  spline->SetControlPoint(2, {3, 1, 0});
  ExpectNear(spline->GetControlPoint(4), {5, -1, 0}, "mirrored handle");

  spline->SetControlPointMode(3, BezierControlPointMode::Aligned);
  // Handle 2 lies sqrt(2) from the joint at this point. Aligned mode turns it to face away from
  // the moved handle but keeps that length, where Mirrored would stretch it to 3.
  spline->SetControlPoint(4, {4, -3, 0});
  const Vector3 fixed = spline->GetControlPoint(4) - spline->GetControlPoint(3);
  const Vector3 enforced = spline->GetControlPoint(2) - spline->GetControlPoint(3);
  EXPECT_NEAR(glm::length(enforced), std::sqrt(2.0f), 1e-5f) << "aligned keeps its own length";
  ExpectNear(glm::normalize(enforced), -glm::normalize(fixed), "aligned points opposite");

  // The joint moves by (0, 1, 0), and handle 4 goes with it from (4, -3, 0) to (4, -2, 0).
  spline->SetControlPoint(3, {4, 1, 0});
  ExpectNear(spline->GetControlPoint(4), {4, -2, 0}, "a moved joint carries its handles");
  // A handle reports the mode of its joint, here point 3; the mode at the spline's start was not
  // touched and is still Free.
  EXPECT_EQ(spline->GetControlPointMode(4), BezierControlPointMode::Aligned);
  EXPECT_EQ(spline->GetControlPointMode(0), BezierControlPointMode::Free);
}

TEST_F(BezierObjectTest, SplineParameterSpreadsOverItsCurvesAndALoopClosesIt) {
  auto* spline = object.AddComponent<BezierSpline>();
  spline->AddCurve();
  // With two curves, t = 0.5 falls on the joint between them, and t = 0.75 is the middle of the
  // second curve.
  ExpectNear(spline->GetPoint(0.5f), object.transform().TransformPoint(spline->GetControlPoint(3)), "joint at t = 0.5");
  ExpectNear(spline->GetPoint(1), object.transform().TransformPoint(spline->GetControlPoint(6)), "end");
  ExpectNear(spline->GetDirection(0.75f), object.transform().TransformDirection({1, 0, 0}), "straight along x");

  spline->SetLoop(true);
  ExpectNear(spline->GetControlPoint(6), spline->GetControlPoint(0), "a loop ends where it starts");
  spline->SetControlPoint(0, {0, 5, 0});
  ExpectNear(spline->GetControlPoint(6), {0, 5, 0}, "the tied end follows");

  // Reset also has to drop the loop and the second curve: one curve has four points and a mode for
  // each of its two ends.
  spline->Reset();
  EXPECT_EQ(spline->ControlPointCount(), 4);
  EXPECT_FALSE(spline->Loop());
  EXPECT_EQ(spline->modes.size(), 2u);
}

}  // namespace
}  // namespace game

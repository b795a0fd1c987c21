/*
 * Tests the arrow line that grows along a Bezier curve and shrinks back, one point per frame, on a
 * bare engine with a single object. ShowHide switches between the two movements, while Show and
 * Hide act only from the state that fits them. The flags show, hide and finished carry that state
 * from frame to frame.
 */
#include <gtest/gtest.h>

#include "game/view/BezierCurve.h"
#include "game/view/SplineWalker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/LineRenderer.h"

namespace game {
namespace {

class SplineWalkerTest : public ::testing::Test {
 protected:
  SplineWalkerTest() {
    engine::GameObject& arrow = engine_.scenes().persistentScene().CreateObject("Arrow");
    arrow.transform().SetLocalPosition({1, 2, 3});
    arrow.transform().SetLocalEulerAngles({0, 90, 0});
    line = arrow.AddComponent<engine::LineRenderer>();
    curve = arrow.AddComponent<BezierCurve>();
    curve->points = {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
    // Added last, when the line and the curve with its points are already on the object.
    walker = arrow.AddComponent<SplineWalker>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
  }

  engine::Engine engine_{engine::EngineOptions{}};
  engine::LineRenderer* line = nullptr;
  BezierCurve* curve = nullptr;
  SplineWalker* walker = nullptr;
};

TEST_F(SplineWalkerTest, StartsCollapsedAtTheOrigin) {
  ASSERT_EQ(line->positionCount(), 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(line->GetPosition(i), engine::vec3::zero);
  EXPECT_EQ(walker->materialForArrows, line->sharedMaterial());
}

TEST_F(SplineWalkerTest, GrowsOnePointPerFrameToFourteenFifteenthsAndShrinksFromItsTip) {
  walker->ShowHide();
  Frames(1);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(line->GetPosition(i), curve->GetPoint(0)) << "the rest waits on the tip";
  Frames(13);
  EXPECT_FALSE(walker->finished);
  // Points not yet reached share the tip's position. After 14 frames the tip is at 13/15, and the
  // 15th brings it to 14/15, short of the curve's end.
  EXPECT_EQ(line->GetPosition(14), curve->GetPoint(13.0f / 15));
  Frames(1);
  EXPECT_TRUE(walker->finished);
  EXPECT_FALSE(walker->show);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(line->GetPosition(i), curve->GetPoint(float(i) / 15)) << i;
  EXPECT_FLOAT_EQ(walker->progress, 14.0f / 15);

  walker->ShowHide();
  Frames(1);
  EXPECT_EQ(line->positionCount(), 15);
  // After n frames of shrinking 16 - n points are left: 15 after one, 2 after 14, 1 after 15.
  Frames(13);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_TRUE(walker->hide);
  Frames(1);
  EXPECT_EQ(line->positionCount(), 1);
  EXPECT_FALSE(walker->hide);
  EXPECT_FALSE(walker->finished);
}

TEST_F(SplineWalkerTest, ShowAndHideOnlyActFromTheMatchingState) {
  // The line is still collapsed, so this call must have no effect.
  walker->Hide();
  Frames(15);
  EXPECT_FALSE(walker->hide);
  EXPECT_FALSE(walker->finished);
  walker->Show();
  Frames(15);
  EXPECT_TRUE(walker->finished);
  walker->Show();
  EXPECT_FALSE(walker->show) << "already shown";
  walker->Hide();
  EXPECT_TRUE(walker->hide);
}

}  // namespace
}  // namespace game

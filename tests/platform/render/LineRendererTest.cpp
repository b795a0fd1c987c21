/*
 * Draws lines through the render fixture and reads pixels to see where the band lies. AddLine
 * supplies a red line on an object of its own, and a camera must be added before DrawFrame shows
 * it.
 */
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/RenderFixture.h"

namespace engine::testing {
namespace {

class LineDrawing : public RenderFixture {
 protected:
  LineRenderer& AddLine(std::vector<Vector3> points, float width) {
    auto* line = scene().CreateObject("Line").AddComponent<LineRenderer>();
    line->SetPositions(std::move(points));
    line->SetWidth(width);
    line->sharedMaterial()->SetColor({1, 0, 0, 1});
    return *line;
  }
};

TEST_F(LineDrawing, ABandOfTheLinesWidthFacesTheCameraAlongItsPoints) {
  AddCamera();
  AddLine({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}}, 0.2f);  // across the middle of the screen
  const Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, 5, kHeight / 2), {1, 0, 0, 1}, 3)) << PixelAt(frame, 5, kHeight / 2);
  EXPECT_TRUE(Near(PixelAt(frame, kWidth - 5, kHeight / 2), {1, 0, 0, 1}, 3));
  // A quarter of the way down the image is well clear of the thin band, so a line drawn too wide
  // fails here.
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, kHeight / 4), kBackground));
}

TEST_F(LineDrawing, PointsFollowTheirCountAndFewerThanTwoDrawNothing) {
  AddCamera();
  LineRenderer& line = AddLine({{-3, 0, 0}, {3, 0, 0}}, 0.2f);
  line.SetPositionCount(1);
  EXPECT_EQ(line.positionCount(), 1);
  EXPECT_TRUE(Near(Centre(DrawFrame()), kBackground));
  // Growing the count adds points at the origin. Points 1 and 2 are then moved to the two ends, so
  // the band reaches the left edge again.
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), Vector3(0));
  line.SetPosition(1, {3, 0, 0});
  line.SetPosition(7, {9, 9, 9});  // out of range: ignored
  line.SetPosition(2, {-3, 0, 0});
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), 5, kHeight / 2), {1, 0, 0, 1}, 3));
}

}  // namespace
}  // namespace engine::testing

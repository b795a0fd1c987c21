/*
 * Checks the thumbnail cut on a frame painted in coloured columns, where a strip taken from the
 * wrong place shows as a wrong colour at an edge.
 */
#include "game/gallery/PortraitThumbnail.h"

#include <gtest/gtest.h>

#include "tests/platform/storage/ImageFill.h"

namespace game {
namespace {

using engine::Image;
using engine::testing::FillColumns;

TEST(PortraitThumbnail, CutsTheCentredHalfHeightStripAndScalesItTo128By256) {
  // 540 × 960: the strip is 480 wide from x = 30; red margins must not show.
  Image frame(540, 960);
  FillColumns(frame, 0, 30, 255, 0, 0);
  FillColumns(frame, 30, 270, 0, 0, 255);
  // Blue and green meet at x = 270, the middle of both strip and frame, so a mirrored cut would
  // swap the edges.
  FillColumns(frame, 270, 510, 0, 255, 0);
  FillColumns(frame, 510, 540, 255, 0, 0);
  const Image thumbnail = PortraitThumbnail(frame);
  ASSERT_EQ(thumbnail.width, kThumbnailWidth);
  ASSERT_EQ(thumbnail.height, kThumbnailHeight);
  for (int y : {0, 128, 255}) {
    EXPECT_EQ(thumbnail.At(0, y)[2], 255) << "left edge is the strip's blue";
    EXPECT_EQ(thumbnail.At(0, y)[0], 0);
    EXPECT_EQ(thumbnail.At(127, y)[1], 255) << "right edge is the strip's green";
    EXPECT_EQ(thumbnail.At(127, y)[0], 0);
  }
  // An empty frame gives an empty thumbnail.
  EXPECT_TRUE(PortraitThumbnail(Image()).empty());
}

}  // namespace
}  // namespace game

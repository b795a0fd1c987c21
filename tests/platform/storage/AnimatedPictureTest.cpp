// Both animation writers, read back by the libraries' own decoders: every frame comes back
// whole, in order, at its size, its colours and its time, looping forever; a frame of the
// wrong size, a finish without frames and a frame after the finish are refused.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/storage/AnimatedPicture.h"
#include "tests/platform/storage/AnimationReader.h"
#include "tests/platform/storage/ImageFill.h"

namespace engine {
namespace {

using testing::DecodedAnimation;

struct Format {
  const char* name;
  std::function<std::unique_ptr<AnimationWriter>(int, int, int)> create;
  std::function<std::optional<DecodedAnimation>(const std::vector<std::uint8_t>&, std::string*)> decode;
  /// How far a decoded colour may be from the written one (WebP is lossy).
  double tolerance;
};

const Format kFormats[] = {
    {"webp", NewWebpAnimation, testing::DecodeWebpAnimation, 6},
    {"gif", NewGifAnimation, testing::DecodeGifAnimation, 3},
};

class AnimatedPictureTest : public ::testing::TestWithParam<Format> {};

// A frame whose left `split` columns are one colour and the rest another; alpha is left
// at 0 to show that it is ignored.
Image TwoColourFrame(int width, int height, int split) {
  Image frame(width, height);
  testing::FillColumns(frame, 0, split, 200, 40, 90);
  testing::FillColumns(frame, split, width, 30, 160, 220);
  for (std::size_t at = 3; at < frame.pixels.size(); at += 4) frame.pixels[at] = 0;
  return frame;
}

Image Opaque(Image frame) {
  for (std::size_t at = 3; at < frame.pixels.size(); at += 4) frame.pixels[at] = 255;
  return frame;
}

TEST_P(AnimatedPictureTest, FramesComeBackInOrderWithTheirTimeAndLoopForever) {
  const Format& format = GetParam();
  constexpr int kWidth = 48, kHeight = 32;
  std::unique_ptr<AnimationWriter> writer = format.create(kWidth, kHeight, 120);
  std::vector<Image> written;
  for (int split : {8, 24, 40, 8}) {
    written.push_back(TwoColourFrame(kWidth, kHeight, split));
    ASSERT_TRUE(writer->Add(written.back())) << writer->error();
  }
  const std::vector<std::uint8_t> bytes = writer->Finish();
  ASSERT_FALSE(bytes.empty()) << writer->error();

  std::string error;
  const std::optional<DecodedAnimation> read = format.decode(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, kWidth);
  EXPECT_EQ(read->height, kHeight);
  EXPECT_EQ(read->loops, 0);
  ASSERT_EQ(read->frames.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_LT(testing::MeanDifference(read->frames[i], Opaque(written[i])), format.tolerance) << "frame " << i;
    EXPECT_EQ(read->frames[i].At(kWidth - 1, 0)[3], 255) << "frame " << i << " is opaque";
    EXPECT_EQ(read->milliseconds[i], 120) << "frame " << i;
  }
}

TEST_P(AnimatedPictureTest, RefusesWhatCannotBeWritten) {
  const Format& format = GetParam();
  {
    std::unique_ptr<AnimationWriter> writer = format.create(16, 16, 100);
    EXPECT_FALSE(writer->Add(TwoColourFrame(16, 15, 4)));
    EXPECT_NE(writer->error().find("16x15"), std::string::npos) << writer->error();
    EXPECT_FALSE(writer->Add(TwoColourFrame(16, 16, 4))) << "a failed writer takes nothing more";
    EXPECT_TRUE(writer->Finish().empty());
  }
  {
    std::unique_ptr<AnimationWriter> writer = format.create(16, 16, 100);
    EXPECT_TRUE(writer->Finish().empty());
    EXPECT_EQ(writer->error(), "an animation without frames");
  }
  {
    std::unique_ptr<AnimationWriter> writer = format.create(16, 16, 100);
    ASSERT_TRUE(writer->Add(TwoColourFrame(16, 16, 4)));
    ASSERT_FALSE(writer->Finish().empty());
    EXPECT_FALSE(writer->Add(TwoColourFrame(16, 16, 4)));
    EXPECT_EQ(writer->error(), "the animation is finished");
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, AnimatedPictureTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

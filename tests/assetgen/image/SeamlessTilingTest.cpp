// Pattern masks and fabric maps must tile: their drawings repeat with period 1, and in
// the packaged images the wrap-around edge looks like any other pair of neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/Png.h"
#include "common/Random.h"
#include "image/Fabric.h"
#include "image/PatternMask.h"

namespace assetgen {
namespace {

const std::filesystem::path kResources = ATELIER_RESOURCES_DIR;

// Mean absolute channel difference between two columns (or rows) of an image.
double LineDifference(const Image& image, int a, int b, bool columns) {
  const int length = columns ? image.height : image.width;
  double sum = 0.0;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t* p = columns ? image.At(a, i) : image.At(i, a);
    const std::uint8_t* q = columns ? image.At(b, i) : image.At(i, b);
    for (int c = 0; c < image.channels; ++c) sum += std::abs(int(p[c]) - int(q[c]));
  }
  return sum / (length * image.channels);
}

// The seam (last line against the first) may differ no more than the sharpest
// neighbouring pair inside the image: a discontinuity there would stand out.
void ExpectSeamless(const std::filesystem::path& file) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(std::filesystem::exists(file));
  const Image image = ReadPng(file);
  for (bool columns : {true, false}) {
    const int count = columns ? image.width : image.height;
    double sharpest = 0.0;
    for (int i = 0; i + 1 < count; ++i) sharpest = std::max(sharpest, LineDifference(image, i, i + 1, columns));
    EXPECT_LE(LineDifference(image, count - 1, 0, columns), sharpest + 1.0) << (columns ? "left/right" : "top/bottom");
  }
}

// Fraction of sample points where f(p) and f(p + shift) disagree beyond `tolerance`.
template <typename F>
double PeriodMismatch(F&& differs) {
  Random random(7);
  int mismatches = 0;
  constexpr int kSamples = 4000;
  for (int i = 0; i < kSamples; ++i) {
    const glm::dvec2 p(random.Uniform(), random.Uniform());
    if (differs(p, glm::dvec2(1, 0)) || differs(p, glm::dvec2(0, 1))) ++mismatches;
  }
  return double(mismatches) / kSamples;
}

TEST(SeamlessTiling, PatternMasksRepeatWithPeriodOne) {
  for (const auto& mask : PatternMasks()) {
    SCOPED_TRACE(mask.name);
    // Rounding at shape edges may flip a rare sample; a drawing that does not repeat
    // differs along whole edges.
    EXPECT_LE(PeriodMismatch([&](glm::dvec2 p, glm::dvec2 shift) { return mask.slotAt(p) != mask.slotAt(p + shift); }),
              0.002);
    ExpectSeamless(kResources / "Textures/ChannelMaps" / (mask.name + ".png"));
  }
}

TEST(SeamlessTiling, FabricReliefsRepeatWithPeriodOne) {
  for (const auto& fabric : Fabrics()) {
    SCOPED_TRACE(fabric.name);
    EXPECT_LE(PeriodMismatch([&](glm::dvec2 p, glm::dvec2 shift) {
                return std::abs(fabric.height(p) - fabric.height(p + shift)) > 1e-6;
              }),
              0.002);
    ExpectSeamless(kResources / "Textures/DetailNormalMaps" / (fabric.name + ".png"));
  }
}

// Each pixel shares itself out between the slots, and a pattern uses only the channels
// of its colour count (red for 1; red and blue for 2; all three for 3).
TEST(SeamlessTiling, MaskChannelsFollowTheSlotConvention) {
  for (const auto& mask : PatternMasks()) {
    SCOPED_TRACE(mask.name);
    const Image image = ReadPng(kResources / "Textures/ChannelMaps" / (mask.name + ".png"));
    ASSERT_EQ(image.channels, 3);
    bool sumsTo255 = true, usesOnlyItsChannels = true;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.At(x, y);
        sumsTo255 &= p[0] + p[1] + p[2] == 255;
        usesOnlyItsChannels &= (mask.numOfColors >= 3 || p[1] == 0) && (mask.numOfColors >= 2 || p[2] == 0);
      }
    }
    EXPECT_TRUE(sumsTo255);
    EXPECT_TRUE(usesOnlyItsChannels);
  }
}

}  // namespace
}  // namespace assetgen

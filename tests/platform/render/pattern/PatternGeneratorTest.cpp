/*
 * Paints small patterns from a four-pixel mask and reads single pixels back to check colour
 * mixing, tiling, threading and buffer reuse. The fixture sets the mask and three pure colours,
 * and a test changes inputs before it calls Rebuild. A rebuild is started and then waited for, and
 * pixels are read only after the wait. Whole pictures are compared where the result must not
 * depend on the number of workers or on earlier paints.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace engine {
namespace {

// A mask of vertical stripes: the left half of each 4-pixel period red (slot 1), the right half blue.
std::shared_ptr<Texture2D> StripeMask() {
  Image mask(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = mask.At(x, y);
      // Columns 0 and 1 set byte 0, red, and columns 2 and 3 set byte 2, blue.
      p[x < 2 ? 0 : 2] = 255;
      p[3] = 255;
    }
  }
  return std::make_shared<Texture2D>(std::move(mask));
}

// The pointer leads into the texture's own image, so fetch it again after each rebuild.
const std::uint8_t* Pixel(const PatternGenerator& generator, int x, int y) {
  return generator.GetGeneratedTextures().front()->image().At(x, y);
}

class PatternGeneratorTest : public ::testing::Test {
 protected:
  PatternGeneratorTest() {
    generator.SetTexture("pattern", StripeMask());
    // Each slot gets the pure colour of its mask channel, so an output channel directly shows the
    // weight of its slot.
    generator.SetColor("color1", {1, 0, 0, 1});
    generator.SetColor("color2", {0, 1, 0, 1});
    generator.SetColor("color3", {0, 0, 1, 1});
  }
  void Rebuild() {
    // This only starts the painting. Reading pixels before the wait below could show an unfinished
    // or older picture.
    generator.RebuildTextures();
    generator.WaitForRebuild();
  }

  PatternGenerator generator{"PatternRGB", 16};
};

TEST_F(PatternGeneratorTest, TheFirstGeneratedTextureIsTheColourTexture) {
  const auto& textures = generator.GetGeneratedTextures();
  ASSERT_FALSE(textures.empty());
  EXPECT_EQ(generator.GetGeneratedTexture(textures.front()->name()), textures.front());
  EXPECT_EQ(textures.front()->width(), 16);
  EXPECT_EQ(generator.GetGeneratedTexture("nothing"), nullptr);
}

TEST_F(PatternGeneratorTest, MixesTheColoursByTheMaskChannels) {
  Rebuild();
  // One repeat across 16 pixels: pixels 0..7 cover the red half, 8..15 the blue half;
  // the centre of each half is pure.
  const std::uint8_t* red = Pixel(generator, 3, 5);
  // At pixel centres, pixel 3 samples mask position 3.5 / 4 - 0.5 = 0.375, between columns 0 and
  // 1, both red.
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[2], 0);
  const std::uint8_t* blue = Pixel(generator, 11, 5);
  EXPECT_EQ(blue[0], 0);
  EXPECT_EQ(blue[2], 255);
  EXPECT_EQ(blue[3], 255);
  // Pixel 8 samples 8.5 / 4 - 0.5 = 1.625, between red column 1 and blue column 2, so both
  // channels are above zero.
  const std::uint8_t* edge = Pixel(generator, 8, 5);
  EXPECT_GT(edge[0], 0) << "bilinear at the stripe edge";
  EXPECT_GT(edge[2], 0);
}

TEST_F(PatternGeneratorTest, TilingRepeatsTheMaskAndWrapsAtItsEdges) {
  // The four numbers form a 2x2 matrix, with (1, 0, 0, 1) as the default. A scale of 2 makes a
  // repeat 8 pixels wide: red in 0..3 and 8..11, blue in 4..7 and 12..15.
  generator.SetVector("patternTiling", {2, 0, 0, 2});
  Rebuild();
  for (int x : {1, 9}) EXPECT_EQ(Pixel(generator, x, 0)[0], 255) << "red in repeat starting at " << x - 1;
  for (int x : {5, 13}) EXPECT_EQ(Pixel(generator, x, 0)[2], 255);
  const std::uint8_t* wrapped = Pixel(generator, 0, 0);
  EXPECT_GT(wrapped[2], 0) << "the first pixel blends with the mask's last column";
}

TEST_F(PatternGeneratorTest, BusyUntilTheWorkersFinishAndInputsWaitForTheNextRebuild) {
  generator.RebuildTextures();
  // Set while the rebuild may still be running. The running job must keep the inputs it started
  // with, so this colour shows only after the next Rebuild.
  generator.SetColor("color1", {0, 1, 0, 1});
  generator.WaitForRebuild();
  EXPECT_FALSE(generator.Poll());
  EXPECT_EQ(Pixel(generator, 3, 5)[0], 255) << "painted with the colour it started with";
  Rebuild();
  EXPECT_EQ(Pixel(generator, 3, 5)[1], 255);
}

TEST_F(PatternGeneratorTest, PaintsTheSamePictureWithAnyNumberOfWorkers) {
  // The cross terms 0.1 and 0.2 skew the pattern so that it does not line up with rows or columns,
  // and a share painted at the wrong place would show.
  generator.SetVector("patternTiling", {3, 0.1f, 0.2f, 1.5f});
  generator.SetWorkerCount(1);
  Rebuild();
  // This must be a copy, not a reference, or the second picture could be compared with itself.
  const Image single = generator.GetGeneratedTextures().front()->image();
  // Sixteen rows do not divide evenly by 5, so the uneven split is covered too.
  generator.SetWorkerCount(5);
  Rebuild();
  EXPECT_EQ(generator.GetGeneratedTextures().front()->image().pixels, single.pixels);
}

TEST_F(PatternGeneratorTest, ARepaintOverwritesEveryPixelOfTheReusedBuffer) {
  Rebuild();
  generator.SetColor("color1", {0.2f, 0.4f, 0.6f, 1});
  generator.SetVector("patternTiling", {1.5f, 0.3f, 0, 2});
  // Three rebuilds are needed: this one fills a second buffer, and the third returns to the first,
  // which still holds the oldest picture.
  Rebuild();
  const std::uint64_t version = generator.GetGeneratedTextures().front()->version();
  generator.SetColor("color3", {0.9f, 0.8f, 0.1f, 1});
  Rebuild();  // paints into the buffer the first rebuild filled
  EXPECT_GT(generator.GetGeneratedTextures().front()->version(), version);

  // A new generator with the same inputs has no old pixels to leave behind, so its picture is the
  // reference.
  PatternGenerator fresh("Fresh", 16);
  fresh.SetTexture("pattern", generator.GetTexture("pattern"));
  fresh.SetVector("patternTiling", generator.GetVector("patternTiling"));
  for (const auto input : PatternGenerator::kColorInputs) fresh.SetColor(input, generator.GetColor(input));
  fresh.RebuildTextures();
  fresh.WaitForRebuild();
  EXPECT_EQ(generator.GetGeneratedTextures().front()->image().pixels, fresh.GetGeneratedTextures().front()->image().pixels);
}

TEST_F(PatternGeneratorTest, WithoutAMaskTheTextureTakesTheFirstColour) {
  PatternGenerator plain("Plain", 8);
  plain.SetColor("color1", {0, 1, 0, 1});
  plain.RebuildTextures();
  plain.WaitForRebuild();
  // The last pixel is checked, so the fill has to reach the far corner.
  EXPECT_EQ(plain.GetGeneratedTextures().front()->image().At(7, 7)[1], 255);
}

TEST_F(PatternGeneratorTest, UnknownInputsAreIgnored) {
  generator.SetColor("color4", {1, 1, 1, 1});
  generator.SetVector("tiling", {9, 9, 9, 9});
  // The fixture never sets the tiling, so the identity here shows that the misnamed input did not
  // reach it. Reading an unknown colour gives Color(0).
  EXPECT_EQ(generator.GetVector("patternTiling"), Vector4(1, 0, 0, 1));
  EXPECT_EQ(generator.GetColor("color4"), Color(0));
}

}  // namespace
}  // namespace engine

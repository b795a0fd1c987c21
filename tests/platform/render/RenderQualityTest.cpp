/*
 * Covers how a quality level is chosen from frame times and what a level may and may not change in
 * the picture. The chooser tests feed made-up milliseconds to Observe and need no GL device. The
 * frame tests draw real scenes: flat colours must match at the lower levels, and a shadow map must
 * be reused while the scene is still and redrawn once a caster or the light changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/RenderFixture.h"
#include "platform/render/RenderQuality.h"

namespace engine::testing {
namespace {

TEST(QualityChooser, StepsDownWhileTheMedianFrameIsOverBudgetAndThenSettles) {
  constexpr double kFast = QualityChooser::kBudgetMilliseconds - 5;
  constexpr double kSlow = QualityChooser::kBudgetMilliseconds + 5;
  // The number of frames the chooser needs before it decides about one level.
  const int run = QualityChooser::kWarmUpFrames + QualityChooser::kMeasuredFrames;
  struct Case {
    const char* name;
    std::vector<double> levelCosts;  // one frame cost per level tried, from "high" down
    RenderQuality settledOn;
  };
  const Case cases[] = {
      {"fast at once", {kFast}, RenderQuality::High},
      {"fast at medium", {kSlow, kFast}, RenderQuality::Medium},
      {"slow everywhere", {kSlow, kSlow, kSlow}, RenderQuality::Low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityChooser chooser;
    int changes = 0;
    // Each cost is held for one full run. In the second case the slow run lowers High to Medium
    // and reports one change; the fast run then settles without another, so two costs give one
    // change. At Low there is nothing further down, so a slow run settles there as well.
    for (double cost : c.levelCosts) {
      for (int frame = 0; frame < run; ++frame) changes += chooser.Observe(cost) ? 1 : 0;
    }
    EXPECT_TRUE(chooser.settled());
    EXPECT_EQ(chooser.quality(), c.settledOn);
    EXPECT_EQ(changes, int(c.levelCosts.size()) - 1);
    EXPECT_FALSE(chooser.Observe(1000)) << "a settled choice stays";
  }
}

TEST(QualityChooser, OneSlowFrameAmongFastOnesAndSlowWarmUpFramesDoNotLowerTheLevel) {
  QualityChooser chooser;
  for (int frame = 0; frame < QualityChooser::kWarmUpFrames; ++frame) chooser.Observe(500);
  // This is the first measured frame. The median of the measured frames stays at 10, whereas a
  // mean would be pulled up by this one.
  chooser.Observe(500);
  // Counting starts at 1 because the slow frame above already took one of the measured places.
  for (int frame = 1; frame < QualityChooser::kMeasuredFrames; ++frame) chooser.Observe(10);
  EXPECT_TRUE(chooser.settled());
  EXPECT_EQ(chooser.quality(), RenderQuality::High);
}

TEST(RenderQualityNames, EveryLevelReadsBackFromItsNameAndUnknownNamesAreRefused) {
  for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    EXPECT_EQ(ParseQuality(QualityName(quality)), quality);
  }
  // Names are matched exactly, including case, and a refusal is an empty optional, not a default
  // level.
  EXPECT_EQ(ParseQuality("auto"), std::nullopt);
  EXPECT_EQ(ParseQuality("HIGH"), std::nullopt);
}

using RenderQualityFrame = RenderFixture;

TEST_F(RenderQualityFrame, EveryLevelDrawsFlatSurfacesInTheSameColours) {
  AddCamera();
  // The Unlit shader keeps lights and shadows out of the colour, so it can be compared with the
  // authored values.
  AddQuad({0.8f, 0.2f, 0.1f, 1}, vec3::zero, 1.5f).sharedMaterial()->SetShaderName("Unlit");
  // Taken before any SetQuality call and used only in the failure message.
  const Image high = DrawFrame();
  for (RenderQuality quality : {RenderQuality::Medium, RenderQuality::Low}) {
    SCOPED_TRACE(QualityName(quality));
    renderer().SetQuality(quality);
    const Image frame = DrawFrame();
    EXPECT_EQ(renderer().quality(), quality);
    EXPECT_TRUE(Near(Centre(frame), {0.8f, 0.2f, 0.1f, 1}, 2)) << Centre(frame) << " high: " << Centre(high);
    EXPECT_TRUE(Near(Corner(frame), kBackground, 2)) << Corner(frame);
  }
}

// A small caster in front of a large receiver under the key light; the floor is off so
// the receiver is the only surface that can show the shadow.
class CachedShadow : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    renderer().lighting().studioFloor = false;
    AddCamera();
    // The receiver lies 1.5 behind the caster as the camera sees it and is ten times as wide, so
    // the shadow has a surface to fall on.
    AddQuad({0.25f, 0.25f, 0.25f, 1}, {0, 0, 1.5f}, 6);
    caster_ = &AddQuad({0.9f, 0.9f, 0.9f, 1}, {-0.3f, 0.4f, 0}, 0.6f);
  }

  /// Pixels more than a little darker than in `unshadowed`.
  static std::vector<int> Shadowed(const Image& frame, const Image& unshadowed) {
    std::vector<int> pixels;
    for (int i = 0; i < kWidth * kHeight; ++i) {
      const std::uint8_t* p = frame.pixels.data() + 4 * i;
      const std::uint8_t* q = unshadowed.pixels.data() + 4 * i;
      // The margin of 30 is over the sum of three channels, about 10 each, so rounding noise does
      // not count: 300 against 330 is not darker, 300 against 331 is.
      if (p[0] + p[1] + p[2] + 30 < q[0] + q[1] + q[2]) pixels.push_back(i);
    }
    return pixels;
  }

  MeshRenderer* caster_ = nullptr;
};

TEST_F(CachedShadow, TheShadowIsReusedWhileNothingChangesAndFollowsEveryChangeOfItsCasters) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The lambdas read caster_ when they run, not when they are made, so they act on the scene built
  // by the latest SetUp.
  const Change changes[] = {
      {"caster moved away", [this] { caster_->transform().SetPosition({-8, 0, 0}); }},
      {"caster's mesh shrunk",
       [this] {
         const std::shared_ptr<Mesh>& mesh = caster_->sharedMesh();
         std::vector<Vector3> vertices = mesh->vertices();
         for (Vector3& v : vertices) v *= 0.01f;
         mesh->SetVertices(std::move(vertices));
       }},
      {"light turned", [this] { renderer().lighting().key.direction = {-0.45f, 0.6f, 0.65f}; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Every change gets a new engine, renderer and scene, so no earlier change or cached map
    // carries over. The fixture's own TearDown still runs at the end and then resets pointers that
    // are already null.
    SetUp();
    const float strength = renderer().lighting().shadowStrength;
    // The reference is the same scene with the shadow at no strength, so the two images differ by
    // the shadow alone.
    renderer().lighting().shadowStrength = 0;
    const Image unshadowed = DrawFrame();
    renderer().lighting().shadowStrength = strength;
    const Image first = DrawFrame();
    const std::vector<int> shadowed = Shadowed(first, unshadowed);
    // Guards the later ratio: with hardly any shadow to begin with, its disappearance would prove
    // nothing.
    ASSERT_GT(shadowed.size(), 20u);
    const Image still = DrawFrame();
    EXPECT_EQ(renderer().frameStats().shadowCasters, 0) << "the still frame reuses the map";
    EXPECT_EQ(still.pixels, first.pixels);
    change.apply();
    const Image after = DrawFrame();
    EXPECT_GT(renderer().frameStats().shadowCasters, 0);
    int stillDark = 0;
    // Only pixels that were in shadow are looked at again. Where the bright caster itself has
    // gone, the darker receiver shows, and those pixels would otherwise pass for shadow.
    for (int i : shadowed) {
      const std::uint8_t* p = after.pixels.data() + 4 * i;
      const std::uint8_t* q = unshadowed.pixels.data() + 4 * i;
      if (p[0] + p[1] + p[2] + 30 < q[0] + q[1] + q[2]) ++stillDark;
    }
    // With 200 shadowed pixels at first, at most 19 may still be dark.
    EXPECT_LT(stillDark, int(shadowed.size()) / 10) << "of " << shadowed.size();
    TearDown();
  }
}

}  // namespace
}  // namespace engine::testing

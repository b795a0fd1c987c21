/*
 * Checks keyframe curves: evaluation at, between and outside the keys through a table of cases,
 * and reading keys from JSON. A key is a time, a value, an in tangent and an out tangent. Between
 * keys the value follows a cubic Hermite segment, and outside them the end values hold.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"

namespace engine {
namespace {

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};
// Names the case in test listings and failure messages.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveEvaluateTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, Evaluates) {
  EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f) << GetParam().name;
}

// The slope is 5, so time 0.5 gives 2.5.
const AnimationCurve kLine = AnimationCurve::Linear(0, 0, 2, 10);
// With flat ends the curve is 3t^2 - 2t^3; at 0.1 that is 0.03 - 0.002 = 0.028.
const AnimationCurve kEase = AnimationCurve::EaseInOut(0, 0, 1, 1);
// Flat into the first key, steep out of it: the Hermite basis with tangents 4 and 0 at s = 0.5
// gives 0.5 + 0.125 * 4 = 1.0.
const AnimationCurve kTangents({{0, 0, 0, 4}, {1, 1, 0, 0}});
// Time 2 lies halfway between the last two keys, so with flat tangents the value is the mean of 5
// and -1, which is 2.
const AnimationCurve kThreeKeys({{0, 0, 0, 0}, {1, 5, 0, 0}, {3, -1, 0, 0}});

INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluateTest,
    ::testing::Values(CurveCase{"line at its start", kLine, 0, 0}, CurveCase{"line inside", kLine, 0.5f, 2.5f},
                      CurveCase{"line held after its end", kLine, 5, 10},
                      CurveCase{"line held before its start", kLine, -1, 0},
                      CurveCase{"ease is symmetric", kEase, 0.5f, 0.5f},
                      CurveCase{"ease starts flat", kEase, 0.1f, 0.028f},
                      CurveCase{"out tangent bends the segment", kTangents, 0.5f, 1.0f},
                      CurveCase{"lands on a middle key", kThreeKeys, 1, 5},
                      CurveCase{"second segment midpoint", kThreeKeys, 2, 2}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them to
      // be unique.
      std::string name = info.param.name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST(AnimationCurveTest, JsonKeysWithoutTangentsGetSmoothOnes) {
  AnimationCurve curve;
  std::string error;
  // The keys come out of order. The one at time 1 brings its own tangents and must keep 0, though
  // the slope between its neighbours is 2.
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse("[[2, 4], [0, 0], [1, 1, 0, 0]]"), curve, error));
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[0].time, 0);                // sorted
  EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 1);    // one-sided slope to (1, 1)
  EXPECT_FLOAT_EQ(curve.keys()[2].inTangent, 3);     // slope from (1, 1) to (2, 4)
  EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 0);    // given
  EXPECT_FLOAT_EQ(curve.duration(), 2);

  // Text in place of a value and an empty key list are both refused.
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse("[[0, \"a\"]]"), curve, error));
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse("[]"), curve, error));
}

}  // namespace
}  // namespace engine

/*
 * Builds each sleeve style as a loft along the left arm, then mirrors it to make the right one. A
 * style supplies its end station, its relief and an ease function that adds looseness to a common
 * fitted radius. Both sides keep the same map name, relief and UVs, so one set of maps serves the
 * pair. The result lists the lefts before the rights, and the map writer therefore bakes from the
 * left mesh.
 */
#include "mesh/DressSleeves.h"

#include <cmath>

#include "mesh/FabricRelief.h"
#include "mesh/Shaping.h"
#include "mesh/Tessellation.h"

namespace assetgen {

namespace {

// Stations along the left arm axis: shoulder joint, elbow, wrist.
constexpr float kShoulderT = 0.08f;
constexpr float kElbowT = 0.37f;
constexpr float kWristT = 0.62f;
constexpr float kFit = 0.007f;
constexpr float kCapEase = 0.004f;  // the sleeve head stands a little proud of the top beneath it

struct SleeveStyle {
  const char* name;
  float end;                       // station of the cuff or hem
  // Has to repeat after a full turn of theta or the seam would not close, so ripple counts are
  // whole numbers.
  std::function<float(float theta, float t, float fraction)> ease;  // looseness over the fitted arm
  FabricRelief relief;
  float start = -1.0f;  // fixed start station; otherwise the cap rises over the shoulder
  int columns = kSleeveColumns;  // four or more per ripple of the ease
};

// Sleeve heads sit higher on the outside of the arm than in the armpit.
float CapStart(float theta) { return kShoulderT - 0.015f + 0.05f * (1.0f - std::cos(theta)) * 0.5f; }

DressPart MakeSleeve(const BodyEnvelopes& envelopes, const SleeveStyle& style) {
  LoftStyle loft;
  loft.columns = style.columns;
  // Longer sleeves get more rows; the minimum keeps short ones from becoming too coarse to curve.
  loft.rows = std::max(kSleeveMinRows, int((style.end - kShoulderT) / kSleeveRowSpacing));
  loft.thickness = 0.0015f;
  loft.span = [style](float theta) {
    const float start = style.start >= 0.0f ? style.start : CapStart(theta);
    return glm::vec2(start, style.end);
  };
  loft.radius = [style](float theta, float t, float body) {
    const float start = style.start >= 0.0f ? style.start : CapStart(theta);
    // Runs from 0 at the upper edge to 1 at the cuff, using the same start as the span. On the cap
    // style at theta 0, start is 0.065 and end 0.15, so t = 0.1075 gives 0.5. The end must lie
    // beyond the latest cap start, 0.115, or the division breaks down.
    const float fraction = std::clamp((t - start) / (style.end - start), 0.0f, 1.0f);
    // Full up to station 0.08, half (0.002) at 0.11 and gone by 0.14.
    const float overTop = kCapEase * (1.0f - Smoothstep(kShoulderT, kShoulderT + 0.06f, t));
    return body + kFit + overTop + style.ease(theta, t, fraction);
  };
  Garment garment = envelopes.Loft(envelopes.LeftArmAxis(), envelopes.LeftArm(), loft);
  const std::string mapName = std::string("Sleeve") + style.name;
  return {std::string(style.name) + "_L", "DressLeftSleeves", "LeftSleeve", mapName, std::move(garment.mesh),
          garment.outerTriangleCount, ReliefHeight(style.relief, garment.layout), garment.layout.uvPerMetre};
}

DressPart MirroredToRight(const BodyEnvelopes& envelopes, const DressPart& left, const std::string& style) {
  DressPart right = left;
  right.name = style + "_R";
  right.holder = "DressRightSleeves";
  right.material = "RightSleeve";
  MirrorX(right.mesh);
  // The copy still carries weights for the left arm, so it is skinned again once mirrored.
  envelopes.Body().SkinToBody(right.mesh);
  return right;
}

std::vector<SleeveStyle> SleeveStyles() {
  const FabricRelief seamed{{0.0f}, 6, 0.0004f};
  return {
      {"Puff", 0.21f,
       [](float theta, float, float f) {
         // Zero at both edges and widest halfway. The clamp matters: sin(kPi) can round to just
         // below zero, and pow would then return NaN.
         return 0.03f * std::pow(std::max(0.0f, std::sin(kPi * f)), 0.7f) * (1.0f + 0.12f * std::sin(14.0f * theta));
       },
       FabricRelief{{0.0f}, 0, 0.0f, 0, 0.0f, 0, 0.0f, 28, 0.0008f}, -1.0f, 72},
      {"Cap", 0.15f, [](float, float, float f) { return 0.012f * f; }, seamed},
      {"Fitted", kWristT - 0.005f, [](float, float, float) { return 0.0f; }, FabricRelief{{0.0f}, 8, 0.0005f}},
      {"Bell", kWristT - 0.02f,
       [](float theta, float t, float) {
         return 0.085f * std::pow(Smoothstep(kElbowT - 0.06f, kWristT, t), 1.4f) * (1.0f + 0.12f * std::sin(9.0f * theta));
       },
       FabricRelief{{0.0f}, 9, 0.0007f}, -1.0f, 40},
      {"Bishop", kWristT - 0.01f,
       [](float theta, float t, float) {
         // Billows most at t = 0.3525 and is back to zero by 0.585, leaving a fitted cuff up to
         // the end at 0.61.
         const float billow = std::max(0.0f, std::sin(kPi * Smoothstep(0.12f, kWristT - 0.035f, t)));
         return 0.032f * std::pow(billow, 0.8f) * (1.0f + 0.08f * std::sin(11.0f * theta));
       },
       FabricRelief{{0.0f}, 0, 0.0f, 0, 0.0f, 0, 0.0f, 30, 0.0007f}, -1.0f, 40},
      {"Ruffle", 0.2f,
       [](float theta, float, float f) { return 0.003f + 0.03f * f * (1.0f + 0.3f * std::sin(18.0f * theta)); },
       FabricRelief{{0.0f}, 18, 0.0008f}, 0.13f, 72},
  };
}

}  // namespace

std::vector<DressPart> BuildDressSleeves(const BodyEnvelopes& envelopes) {
  std::vector<DressPart> lefts, rights;
  for (const SleeveStyle& style : SleeveStyles()) {
    lefts.push_back(MakeSleeve(envelopes, style));
    rights.push_back(MirroredToRight(envelopes, lefts.back(), style.name));
  }
  lefts.insert(lefts.end(), rights.begin(), rights.end());
  return lefts;
}

}  // namespace assetgen

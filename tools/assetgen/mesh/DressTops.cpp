#include "mesh/DressTops.h"

#include <cmath>

#include "mesh/FabricRelief.h"
#include "mesh/Shaping.h"
#include "mesh/Tessellation.h"

namespace assetgen {

namespace {

constexpr float kHem = 1.035f;      // tops end just below the waist, tucked into the skirt
constexpr float kFit = 0.004f;      // fitted fabric sits this far off the body
constexpr float kShoulder = 1.36f;  // above this a column may stop at the neck opening

struct TopStyle {
  const char* name;
  std::function<float(float theta)> neckline;  // upper edge height per angle
  /// Half width and half depth of the opening round the neck: above the shoulder
  /// line no column comes closer to the axis than this ellipse.
  glm::vec2 neckOpening;
  FabricRelief relief;
  std::function<float(float theta)> hem = [](float) { return kHem; };
  float ease = 0.0f;  // extra looseness
};

float SideAmount(float theta) { return std::abs(std::sin(theta)); }
float FrontAmount(float theta) { return std::max(0.0f, std::cos(theta)); }

// Distance from the axis to the ellipse x = a sin, z = b cos along angle theta.
float EllipseRadius(const glm::vec2& halfAxes, float theta) {
  const float x = std::sin(theta) / halfAxes.x, z = std::cos(theta) / halfAxes.y;
  return 1.0f / std::sqrt(x * x + z * z);
}

DressPart MakeTop(const BodyEnvelopes& envelopes, const TopStyle& style) {
  LoftStyle loft;
  loft.columns = kTopColumns;
  loft.rows = kTopRows;
  loft.sideCrowding = kTopSideCrowding;
  loft.span = [style](float theta) { return glm::vec2(style.hem(theta), style.neckline(theta)); };
  loft.radius = [style](float, float, float body) { return body + kFit + style.ease; };
  loft.cutRadius = [style](float theta) { return EllipseRadius(style.neckOpening, theta); };
  loft.cutFrom = kShoulder;
  Garment garment = envelopes.Loft(GarmentAxis::Vertical(), envelopes.Torso(), loft);
  return {style.name, "DressTops", "Top", style.name, std::move(garment.mesh), garment.outerTriangleCount,
          ReliefHeight(style.relief, garment.layout), garment.layout.uvPerMetre};
}

// A thin ring around the base of the neck: the tie of a halter. It takes a thin strip
// along the top of the top's UV square, above everything the top itself uses.
void AddNeckBand(const BodyEnvelopes& envelopes, DressPart& top) {
  LoftStyle band;
  band.columns = kNeckBandColumns;
  band.rows = kNeckBandRows;
  band.span = [](float) { return glm::vec2(1.488f, 1.505f); };
  band.radius = [](float, float, float body) { return body + kFit; };
  Garment ring = envelopes.Loft(GarmentAxis::Vertical(), envelopes.Torso(), band);
  for (auto& uv : ring.mesh.uvs) uv.y = 0.005f + (0.98f - uv.y) * 0.3f;
  Garment merged{std::move(top.mesh), {}, top.outerTriangleCount};
  AppendGarment(merged, ring);
  top.mesh = std::move(merged.mesh);
  top.outerTriangleCount = merged.outerTriangleCount;
}

std::vector<TopStyle> TopStyles() {
  const FabricRelief princess{{0.0f, 0.25f, 0.75f, 0.38f, 0.62f}, 14, 0.0004f};
  const FabricRelief plain{{0.0f, 0.25f, 0.75f}, 12, 0.0005f};
  const glm::vec2 closed(0.065f, 0.06f);  // tops that end below the shoulders never meet it
  return {
      {"TopBoatNeck", [](float t) { return 1.5f + 0.05f * SideAmount(t); }, {0.125f, 0.052f}, plain},
      {"TopScoop", [](float t) { return 1.33f + 0.22f * Smoothstep(0.0f, 1.2f, std::abs(t)) - 0.05f * Smoothstep(2.2f, 3.14f, std::abs(t)); },
       {0.105f, 0.08f}, princess},
      {"TopVNeck",
       [](float t) { return std::abs(t) < 1.3f ? 1.27f + 0.28f * std::abs(t) / 1.3f : 1.55f - 0.06f * Smoothstep(2.0f, 3.14f, std::abs(t)); },
       {0.095f, 0.07f}, princess},
      {"TopCrew", [](float) { return 1.56f; }, {0.062f, 0.058f}, plain},
      {"TopOneShoulder", [](float t) { return 1.315f + 0.24f * Smoothstep(0.35f, -0.85f, std::sin(t)); }, {0.1f, 0.07f},
       FabricRelief{{0.0f, 0.25f, 0.75f}, 9, 0.0008f}},
      {"TopStrapless", [](float t) { return 1.325f + 0.01f * SideAmount(t) - 0.03f * (1 - FrontAmount(t)) * (1 - SideAmount(t)); }, closed,
       FabricRelief{{0.0f, 0.25f, 0.75f}, 0, 0.0f, 0, 0.0f, 0, 0.0f, 40, 0.0003f}},
      {"TopSweetheart",
       [](float t) {
         // Dips at the centre, rises over each breast, falls away to the sides and back.
         const float overBust = std::abs(t) < 1.04f ? std::pow(std::sin(std::abs(t) / 0.52f * kPi * 0.5f), 2.0f) : 0.0f;
         const float front = Smoothstep(1.4f, 0.0f, std::abs(t));
         return 1.30f + front * (0.035f * overBust + 0.02f) - 0.02f * (1 - FrontAmount(t)) * (1 - SideAmount(t));
       },
       closed, princess},
      {"TopHalter",
       [](float t) { return 1.24f + 0.07f * Smoothstep(2.6f, 1.2f, std::abs(t)) + 0.2f * Smoothstep(0.75f, 0.16f, std::abs(t)); },
       {0.055f, 0.052f}, FabricRelief{{0.0f, 0.25f, 0.75f}, 16, 0.0006f}},
      {"TopCorset", [](float t) { return 1.315f - 0.015f * FrontAmount(t) * FrontAmount(t) - 0.02f * (1 - FrontAmount(t)) * (1 - SideAmount(t)); }, closed,
       FabricRelief{{0.0f, 0.25f, 0.75f, 0.4f, 0.6f}, 0, 0.0f, 0, 0.0f, 14, 0.0009f},
       [](float t) { return 1.035f - 0.05f * std::pow(FrontAmount(t), 6.0f); }, 0.002f},
  };
}

}  // namespace

std::vector<DressPart> BuildDressTops(const BodyEnvelopes& envelopes) {
  std::vector<DressPart> tops;
  for (const TopStyle& style : TopStyles()) {
    tops.push_back(MakeTop(envelopes, style));
    if (tops.back().name == std::string("TopHalter")) AddNeckBand(envelopes, tops.back());
  }
  return tops;
}

}  // namespace assetgen

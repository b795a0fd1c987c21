#include "mesh/DressTops.h"

#include <cmath>

#include "mesh/FabricRelief.h"
#include "mesh/Shaping.h"

namespace assetgen {

namespace {

constexpr float kHem = 1.035f;      // tops end just below the waist, tucked into the skirt
constexpr float kFit = 0.004f;      // fitted fabric sits this far off the body
constexpr float kShoulder = 1.38f;  // above this a column may stop on the shoulder

struct TopStyle {
  const char* name;
  std::function<float(float theta)> neckline;  // upper edge height per angle
  float shoulderStop = 0.0f;                   // columns at the sides end this far from the axis
  float sideWeight = 1.0f;                     // how fast the shoulder stop fades towards front and back
  FabricRelief relief;
  std::function<float(float theta)> hem = [](float) { return kHem; };
  float ease = 0.0f;  // extra looseness
};

float Side(float theta) { return std::abs(std::sin(theta)); }
float Front(float theta) { return std::max(0.0f, std::cos(theta)); }

DressPart MakeTop(const BodyEnvelopes& envelopes, const TopStyle& style) {
  LoftStyle loft;
  loft.columns = 112;
  loft.rows = 52;
  loft.span = [style](float theta) { return glm::vec2(style.hem(theta), style.neckline(theta)); };
  loft.radius = [style](float, float, float body) { return body + kFit + style.ease; };
  if (style.shoulderStop > 0.0f) {
    loft.cutRadius = [style](float theta) { return style.shoulderStop * std::pow(Side(theta), style.sideWeight * 6.0f); };
    loft.cutFrom = kShoulder;
  }
  Garment garment = envelopes.Loft(GarmentAxis::Vertical(), envelopes.Torso(), loft);
  return {style.name, "DressTops", "Top", style.name, std::move(garment.mesh), garment.outerTriangleCount,
          ReliefHeight(style.relief, garment.layout), garment.layout.uvPerMetre};
}

// A thin ring around the base of the neck: the tie of a halter. It takes a thin strip
// along the top of the top's UV square, above everything the top itself uses.
void AddNeckBand(const BodyEnvelopes& envelopes, DressPart& top) {
  LoftStyle band;
  band.columns = 64;
  band.rows = 4;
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
  return {
      {"TopBoatNeck", [](float t) { return 1.44f + 0.09f * std::pow(Side(t), 3.0f) + 0.015f * (1 - Front(t)); },
       0.11f, 1.0f, plain},
      {"TopScoop",
       [](float t) { return 1.33f + 0.19f * Smoothstep(0.0f, 1.25f, std::abs(t)) - 0.04f * Smoothstep(2.2f, 3.14f, std::abs(t)); },
       0.095f, 1.0f, princess},
      {"TopVNeck",
       [](float t) { return std::abs(t) < 1.3f ? 1.28f + 0.24f * std::abs(t) / 1.3f : 1.52f - 0.05f * Smoothstep(2.0f, 3.14f, std::abs(t)); },
       0.09f, 1.0f, princess},
      {"TopCrew", [](float t) { return 1.46f + 0.06f * std::pow(Side(t), 2.0f) + 0.015f * (1 - Front(t)); }, 0.068f, 0.5f,
       plain},
      {"TopOneShoulder",
       [](float t) { return 1.315f + 0.21f * Smoothstep(0.35f, -0.85f, std::sin(t)); },
       0.1f, 1.0f, FabricRelief{{0.0f, 0.25f, 0.75f}, 9, 0.0008f}},
      {"TopStrapless", [](float t) { return 1.325f + 0.01f * Side(t) - 0.03f * (1 - Front(t)) * (1 - Side(t)); }, 0.0f, 1.0f,
       FabricRelief{{0.0f, 0.25f, 0.75f}, 0, 0.0f, 0, 0.0f, 0, 0.0f, 40, 0.0003f}},
      {"TopSweetheart",
       [](float t) {
         const float front = Smoothstep(1.4f, 0.0f, std::abs(t));
         return 1.30f + front * (0.035f * std::pow(std::sin(std::abs(t) / 0.52f * kPi * 0.5f), 2.0f) * (std::abs(t) < 1.04f ? 1.0f : 0.0f)) +
                0.02f * front - 0.02f * (1 - Front(t)) * (1 - Side(t));
       },
       0.0f, 1.0f, princess},
      {"TopHalter",
       [](float t) { return 1.24f + 0.07f * Smoothstep(2.6f, 1.2f, std::abs(t)) + 0.195f * Smoothstep(0.5f, 0.07f, std::abs(t)); },
       0.0f, 1.0f, FabricRelief{{0.0f, 0.25f, 0.75f}, 16, 0.0006f}},
      {"TopCorset", [](float t) { return 1.315f - 0.015f * Front(t) * Front(t) - 0.02f * (1 - Front(t)) * (1 - Side(t)); }, 0.0f,
       1.0f, FabricRelief{{0.0f, 0.25f, 0.75f, 0.4f, 0.6f}, 0, 0.0f, 0, 0.0f, 14, 0.0009f},
       [](float t) { return 1.035f - 0.05f * std::pow(Front(t), 6.0f); }, 0.002f},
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

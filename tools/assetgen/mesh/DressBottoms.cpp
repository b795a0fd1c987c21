#include "mesh/DressBottoms.h"

#include <cmath>

#include "mesh/FabricRelief.h"
#include "mesh/Shaping.h"

namespace assetgen {

namespace {

constexpr float kWaist = 1.10f;  // every skirt starts here, over the top's hem
constexpr float kFit = 0.008f;

struct SkirtStyle {
  const char* name;
  std::function<float(float theta)> hem;  // hem height per angle
  /// Radius the skirt stands out to at drop d below the waist (0: fitted).
  std::function<float(float d)> silhouette;
  int folds;        // soft folds round the hem
  float foldDepth;  // as a fraction of the silhouette radius
  int columns;      // round the skirt: five to seven per fold
  int rows;         // from the hem to the waist
};

// Radius of a skirt that flares linearly from the hip line (about kHipDrop below the
// waist); above it the silhouette stays inside the body, so the skirt fits the waist.
constexpr float kHipDrop = 0.17f;
constexpr float kHipRadius = 0.17f;
std::function<float(float)> Flared(float slope) {
  return [slope](float d) { return kHipRadius + (d - kHipDrop) * (d > kHipDrop ? slope : 0.8f); };
}

DressPart MakeSkirt(const BodyEnvelopes& envelopes, const SkirtStyle& style) {
  LoftStyle loft;
  loft.columns = style.columns;
  loft.rows = style.rows;
  loft.thickness = 0.0025f;
  loft.span = [style](float theta) { return glm::vec2(style.hem(theta), kWaist); };
  loft.radius = [style](float theta, float y, float body) {
    const float d = kWaist - y;
    const float fitted = body + kFit + 0.004f * Smoothstep(0.0f, 0.3f, d);
    const float flare = style.silhouette(d);
    const float foldFade = Smoothstep(0.1f, 0.45f, d);
    const float folded = flare * (1.0f + style.foldDepth * foldFade * std::sin(style.folds * theta + 0.6f * std::sin(3.0f * theta)));
    return SmoothMax(fitted, folded, 0.02f);
  };
  Garment garment = envelopes.Loft(GarmentAxis::Vertical(), envelopes.LowerBody(), loft);
  const FabricRelief relief{{0.0f, 0.25f, 0.75f}, style.folds / 2 + 6, 0.0006f};
  return {style.name, "DressBottoms", "Bottom", style.name, std::move(garment.mesh), garment.outerTriangleCount,
          ReliefHeight(relief, garment.layout), garment.layout.uvPerMetre};
}

std::vector<SkirtStyle> SkirtStyles() {
  const auto none = [](float) { return 0.0f; };
  return {
      {"SkirtALine", [](float) { return 0.50f; }, Flared(0.34f), 12, 0.05f, 92, 20},
      {"SkirtMini", [](float) { return 0.76f; }, Flared(0.36f), 10, 0.05f, 80, 14},
      {"SkirtPencil", [](float) { return 0.50f; }, none, 0, 0.0f, 48, 30},
      {"SkirtMermaid", [](float) { return 0.03f; },
       [](float d) { return 0.36f * std::pow(Smoothstep(0.52f, 1.07f, d), 1.3f); }, 18, 0.07f, 64, 30},
      {"SkirtBallGown", [](float) { return 0.02f; },
       [](float d) { return 0.08f + 0.5f * std::sqrt(Smoothstep(0.08f, 1.0f, d)); }, 22, 0.05f, 132, 21},
      {"SkirtTulip", [](float t) { return 0.58f + 0.08f * std::exp(-t * t / 0.06f); },
       [](float d) { return 0.2f * std::sin(kPi * std::min(d / 0.82f, 1.0f)); },
       0, 0.0f, 64, 28},
      {"SkirtHighLow", [](float t) { return 0.37f + 0.25f * std::cos(t); }, Flared(0.36f), 14, 0.06f, 84, 22},
      {"SkirtAsymmetric", [](float t) { return 0.45f + 0.2f * std::sin(t); }, Flared(0.3f), 12, 0.05f, 84, 22},
  };
}

}  // namespace

std::vector<DressPart> BuildDressBottoms(const BodyEnvelopes& envelopes) {
  std::vector<DressPart> bottoms;
  for (const SkirtStyle& style : SkirtStyles()) bottoms.push_back(MakeSkirt(envelopes, style));
  return bottoms;
}

}  // namespace assetgen

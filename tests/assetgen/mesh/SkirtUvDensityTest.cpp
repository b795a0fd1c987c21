// A pattern drawn over a skirt's texture keeps one scale all round the skirt: at any
// height, the texels per metre round the skirt of every panel (a slice of the skirt round
// its axis) stay close to each other, so stripes neither thin at the sides nor widen at
// the front. (Down the skirt the scale may change: a flared skirt is wider at its hem.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/BodyEnvelopes.h"
#include "mesh/DressBottoms.h"

namespace assetgen {
namespace {

constexpr int kPanels = 16;
constexpr int kBands = 20;  // heights from the waist to the lowest hem
constexpr float kTextureSize = 1024.0f;

using PanelTable = std::array<std::array<float, kPanels>, kBands>;

// Texels per metre round the skirt (u direction) of each panel in each height band, over
// its outer surface: the triangles' u per metre round, weighted by area (0: no fabric).
PanelTable PanelDensities(const DressPart& part) {
  PanelTable weighted{}, weights{};
  float uMin = 1, uMax = 0, yMin = 1e9f, yMax = -1e9f;
  for (const glm::vec2& uv : part.mesh.uvs) uMin = std::min(uMin, uv.x), uMax = std::max(uMax, uv.x);
  for (const glm::vec3& p : part.mesh.positions) yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  for (std::size_t t = 0; t < part.outerTriangleCount; ++t) {
    const std::uint32_t* corner = &part.mesh.indices[3 * t];
    const glm::vec3 p0 = part.mesh.positions[corner[0]], p1 = part.mesh.positions[corner[1]], p2 = part.mesh.positions[corner[2]];
    const glm::vec2 t0 = part.mesh.uvs[corner[0]], t1 = part.mesh.uvs[corner[1]], t2 = part.mesh.uvs[corner[2]];
    const glm::vec2 e1 = t1 - t0, e2 = t2 - t0;
    const float det = e1.x * e2.y - e2.x * e1.y;
    const float area = glm::length(glm::cross(p1 - p0, p2 - p0)) / 2;
    if (std::abs(det) < 1e-12f || area <= 0) continue;
    // How far the surface moves per unit of u.
    const glm::vec3 dPdu = ((p1 - p0) * e2.y - (p2 - p0) * e1.y) / det;
    const float u = (t0.x + t1.x + t2.x) / 3, y = (p0.y + p1.y + p2.y) / 3;
    const int panel = std::clamp(int((u - uMin) / (uMax - uMin) * kPanels), 0, kPanels - 1);
    const int band = std::clamp(int((yMax - y) / (yMax - yMin) * kBands), 0, kBands - 1);
    weighted[band][panel] += area * (kTextureSize / glm::length(dPdu));
    weights[band][panel] += area;
  }
  for (int b = 0; b < kBands; ++b) {
    for (int i = 0; i < kPanels; ++i) weighted[b][i] = weights[b][i] > 0 ? weighted[b][i] / weights[b][i] : 0.0f;
  }
  return weighted;
}

// For each height band, the ratio between its densest and its sparsest panel, sorted.
std::vector<float> BandSpreads(const PanelTable& table) {
  std::vector<float> spreads;
  for (const auto& band : table) {
    float low = 1e9f, high = 0;
    for (float density : band) {
      if (density <= 0) continue;
      low = std::min(low, density);
      high = std::max(high, density);
    }
    if (high > 0) spreads.push_back(high / low);
  }
  std::sort(spreads.begin(), spreads.end());
  return spreads;
}

TEST(SkirtUvDensity, EveryPanelRoundTheSkirtHoldsTheSameTexelsPerMetre) {
  const Mannequin mannequin;
  const BodyEnvelopes envelopes(mannequin);
  for (const DressPart& skirt : BuildDressBottoms(envelopes)) {
    SCOPED_TRACE(skirt.name);
    const std::vector<float> spreads = BandSpreads(PanelDensities(skirt));
    ASSERT_FALSE(spreads.empty());
    const float median = spreads[spreads.size() / 2], worst = spreads.back();
    std::printf("%-16s panels round the skirt differ in texels per metre by %.2f x (median band), %.2f x (worst)\n",
                skirt.name.c_str(), median, worst);
    // What is left is the body's own shape near the waist and between the legs.
    EXPECT_LT(median, 1.4f) << "panels differ in pattern scale";
    EXPECT_LT(worst, 1.7f) << "panels differ in pattern scale";
  }
}

}  // namespace
}  // namespace assetgen

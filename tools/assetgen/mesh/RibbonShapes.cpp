/*
 * Describes each ribbon by two functions, an outline radius per angle and a padding height per
 * angle and radius, and turns them into a mesh and a matching height field. BuildRibbons walks the
 * whole table at one size, while BuildBow takes the first entry at a given size; both hand the
 * same shape and size to BuildPaddedShape and RibbonRelief. These agree on one planar UV scale, so
 * the stitches in the relief follow the edge of the mesh.
 */
#include "mesh/RibbonShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "mesh/Shaping.h"
#include "mesh/Tessellation.h"

namespace assetgen {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

struct RibbonShape {
  const char* name;
  /// Outline radius (1 = half the size) at angle phi, 0 = +x, pi/2 = up.
  std::function<float(float phi)> outline;
  /// Padding in front of the back plane at angle phi and radial fraction t, in
  /// units of the half size; the pleats, knots and petals live here.
  std::function<float(float phi, float t)> padding;
};

float AngleBetween(float a, float b) {
  float d = std::fmod(std::abs(a - b), kTwoPi);
  return std::min(d, kTwoPi - d);
}

float Lobe(float phi, float centre, float width) {
  const float d = AngleBetween(phi, centre) / width;
  return std::exp(-d * d);
}

float Knot(float t, float width) { return std::exp(-(t * t) / (width * width)); }

// Front, back and rim of a padded outline: rings from the centre out, each front
// vertex lifted by the padding; UVs map the square around the shape onto [0, 1].
Mesh BuildPaddedShape(const RibbonShape& shape, float size) {
  // Vertex order with 8 rings of 80 segments: front centre 0, front rings 1 to 640, back rim 641
  // to 720, back centre 721. The triangles come to 80 * 18 = 1440.
  Mesh mesh;
  const float half = size * 0.5f;
  // Outlines reach at most half, so the shape spans about 0.045 to 0.955 and keeps a margin.
  // RibbonRelief inverts this mapping and BuildRibbons derives its UV density from it, so the
  // three must change together.
  const auto uvOf = [half](const glm::vec3& p) { return glm::vec2(0.5f + p.x / (2.2f * half), 0.5f - p.y / (2.2f * half)); };
  const auto frontPoint = [&](float phi, float t) {
    const float r = t * shape.outline(phi) * half;
    return glm::vec3(r * std::cos(phi), r * std::sin(phi), -shape.padding(phi, t) * half);
  };
  // Front: centre, then rings.
  const std::uint32_t frontCentre = mesh.AddVertex(frontPoint(0.0f, 0.0f), uvOf(frontPoint(0.0f, 0.0f)));
  // Appends one ring and returns its first index. UVs ignore z, so the flattened back rim gets the
  // same UVs as the front's outer ring.
  const auto ring = [&](float z0, bool front, int k) {
    const std::uint32_t first = std::uint32_t(mesh.VertexCount());
    for (int s = 0; s < kRibbonSegments; ++s) {
      const float phi = kTwoPi * s / kRibbonSegments;
      glm::vec3 p = frontPoint(phi, float(k) / kRibbonRings);
      if (!front) p.z = z0;
      mesh.AddVertex(p, uvOf(p));
    }
    return first;
  };
  std::vector<std::uint32_t> frontRings;
  for (int k = 1; k <= kRibbonRings; ++k) frontRings.push_back(ring(0.0f, true, k));
  const std::uint32_t backRim = ring(0.0f, false, kRibbonRings);
  const std::uint32_t backCentre = mesh.AddVertex(glm::vec3(0.0f), uvOf(glm::vec3(0.0f)));
  const auto next = [](int s) { return (s + 1) % kRibbonSegments; };
  for (int s = 0; s < kRibbonSegments; ++s) {
    mesh.AddTriangle(frontCentre, frontRings[0] + next(s), frontRings[0] + s);
    for (int k = 0; k + 1 < kRibbonRings; ++k) {
      mesh.AddQuad(frontRings[k] + s, frontRings[k] + next(s), frontRings[k + 1] + next(s), frontRings[k + 1] + s);
    }
    // Rim from the front edge back to the flat back, then the back itself.
    mesh.AddQuad(frontRings[kRibbonRings - 1] + s, frontRings[kRibbonRings - 1] + next(s), backRim + next(s), backRim + s);
    mesh.AddTriangle(backCentre, backRim + s, backRim + next(s));
  }
  // Front faces -z: the winding above is counter-clockwise seen from -z.
  ComputeSmoothNormals(mesh);
  ComputeTangents(mesh);
  return mesh;
}

// Fabric detail: a stitched line just inside the outline and pleats towards the
// centre, matching the padding's folds.
HeightField RibbonRelief(const RibbonShape& shape, float size) {
  // The shape is captured by value because the returned function outlives the table entry it was
  // built from.
  return [shape, size](const glm::vec2& uv) {
    // Undoes uvOf: back to half sizes from the centre with y up, so t is 1 on the outline and
    // larger outside it.
    const glm::vec2 p = (uv - 0.5f) * glm::vec2(2.2f, -2.2f);
    const float phi = std::atan2(p.y, p.x);
    const float t = glm::length(p) / std::max(shape.outline(phi), 1e-3f);
    const float edgeMetres = (1.0f - t) * shape.outline(phi) * size * 0.5f;
    // A ridge 0.6 mm inside the edge, cut into 90 dashes per turn by the steep tanh. At 12 mm size
    // and outline radius 1 it peaks at t = 0.9.
    const float stitch = std::exp(-std::pow((edgeMetres - 0.0006f) / 0.00012f, 2.0f)) *
                         (0.5f + 0.5f * std::tanh(5.0f * std::sin(phi * 90.0f)));
    // The whole-number factor on phi lets the creases close where atan2 jumps from pi to -pi; the
    // clamp keeps the area outside the outline flat.
    const float crease = 0.00004f * std::cos(phi * 14.0f) * std::clamp(1.0f - t, 0.0f, 1.0f);
    return 0.00006f * stitch + crease;
  };
}

// Outline radius per angle of a closed curve that is star-shaped around the origin,
// scaled so that its farthest point lies at radius 1.
std::function<float(float)> PolarOutline(const std::function<glm::vec2(float s)>& curve) {
  constexpr int kBins = 720;
  std::vector<float> radii(kBins, 0.0f);
  for (int i = 0; i < 4096; ++i) {
    const glm::vec2 p = curve(kTwoPi * i / 4096.0f);
    float angle = std::atan2(p.y, p.x);
    if (angle < 0.0f) angle += kTwoPi;
    const int bin = std::min(kBins - 1, int(angle / kTwoPi * kBins));
    radii[bin] = std::max(radii[bin], glm::length(p));
  }
  // Bins the samples skipped take the value of the bin before them.
  for (int i = 1; i < 2 * kBins; ++i) {
    // Two turns are needed because bin 0 is first tested at i = 720, against bin 719; empty bins
    // right after it are filled from there.
    if (radii[i % kBins] == 0.0f) radii[i % kBins] = radii[(i - 1) % kBins];
  }
  const float largest = *std::max_element(radii.begin(), radii.end());
  for (float& r : radii) r /= largest;
  // Blends neighbouring bins, the last one running into bin 0. Negative angles are allowed: -pi/2
  // becomes 3 pi/2, which is bin 540.
  return [radii](float phi) {
    float angle = std::fmod(phi, kTwoPi);
    if (angle < 0.0f) angle += kTwoPi;
    const float bin = angle / kTwoPi * kBins;
    const int i0 = int(bin) % kBins, i1 = (i0 + 1) % kBins;
    return glm::mix(radii[i0], radii[i1], bin - std::floor(bin));
  };
}

// The classic heart curve, point down, its centre moved to the middle of the shape.
std::function<float(float)> HeartOutline() {
  // The 2.5 moves the notch from y = 5 to 7.5 and the point from -17 to -14.5. The origin stays
  // inside the curve, as a single radius per angle requires.
  return PolarOutline([](float s) {
    const float x = 16.0f * std::pow(std::sin(s), 3.0f);
    const float y = 13.0f * std::cos(s) - 5.0f * std::cos(2 * s) - 2.0f * std::cos(3 * s) - std::cos(4 * s);
    return glm::vec2(x, y + 2.5f);
  });
}

// Bow must stay first because BuildBow takes the front entry. Outlines stay within 1, which the UV
// margin relies on, and paddings stay above 0 so that the front does not cut through the back
// plane; the tightest is RosetteRuffled, about 0.01 at the rim.
std::vector<RibbonShape> RibbonShapeTable() {
  const auto bowOutline = [](float loopsWidth, float tails) {
    return [=](float phi) {
      const float loops = std::max(Lobe(phi, 0.0f, loopsWidth), Lobe(phi, kPi, loopsWidth));
      const float tail = tails * std::max(Lobe(phi, -kPi / 2 - 0.32f, 0.2f), Lobe(phi, -kPi / 2 + 0.32f, 0.2f));
      return 0.3f + 0.7f * std::max(loops, tail);
    };
  };
  // Puff and folds are scaled by the loops, so the tails stay nearly flat. The centre rises 0.05 +
  // 0.2 + 0.05 + 0.2 = 0.5 half sizes, 3 mm on a 12 mm ribbon.
  const auto bowPadding = [](float phi, float t) {
    const float loops = std::max(Lobe(phi, 0.0f, 0.9f), Lobe(phi, kPi, 0.9f));
    return 0.05f + 0.2f * std::sqrt(std::max(0.0f, 1.0f - t * t)) * loops + 0.05f * std::cos(6.0f * phi) * (1.0f - t) * loops +
           0.2f * Knot(t, 0.22f);
  };
  return {
      {"Bow", bowOutline(0.85f, 0.85f), bowPadding},
      {"BowDouble",
       [](float phi) {
         const float outer = std::max(Lobe(phi, 0.25f, 0.5f), Lobe(phi, kPi - 0.25f, 0.5f));
         const float inner = 0.8f * std::max(Lobe(phi, -0.3f, 0.45f), Lobe(phi, kPi + 0.3f, 0.45f));
         return 0.3f + 0.7f * std::max(outer, inner);
       },
       [](float phi, float t) {
         return 0.05f + 0.18f * std::sqrt(std::max(0.0f, 1.0f - t * t)) + 0.04f * std::cos(8.0f * phi) * (1.0f - t) +
                0.22f * Knot(t, 0.2f);
       }},
      {"BowLongTails", bowOutline(0.7f, 1.0f), bowPadding},
      {"Rosette", [](float phi) { return 0.92f + 0.08f * std::cos(14.0f * phi); },
       [](float phi, float t) {
         return 0.08f + 0.09f * (1.0f + std::cos(kTwoPi * 3.0f * t)) * (1.0f - t) + 0.03f * std::cos(14.0f * phi + 6.0f * t) +
                0.14f * Knot(t, 0.16f);
       }},
      {"RosetteRuffled", [](float phi) { return 0.88f + 0.12f * std::cos(20.0f * phi); },
       [](float phi, float t) {
         return 0.06f + 0.2f * (1.0f - t) + 0.05f * std::sin(20.0f * phi + 10.0f * t) * t + 0.12f * Knot(t, 0.2f);
       }},
      {"Flower", [](float phi) { return 0.45f + 0.55f * std::pow(std::abs(std::cos(2.5f * (phi - kPi / 2))), 0.7f); },
       [](float, float t) { return 0.05f + 0.12f * t * t + 0.2f * Knot(t, 0.24f); }},
      {"Daisy", [](float phi) { return 0.3f + 0.7f * std::pow(std::abs(std::cos(6.0f * phi)), 1.6f); },
       [](float phi, float t) { return 0.04f + 0.05f * t + 0.02f * std::cos(12.0f * phi) + 0.22f * Knot(t, 0.26f); }},
      {"Camellia", [](float phi) { return 0.86f + 0.14f * std::cos(5.0f * phi); },
       [](float phi, float t) {
         return 0.08f + 0.14f * std::abs(std::sin(5.0f * phi + 9.0f * t)) * (1.0f - 0.5f * t) + 0.1f * (1.0f - t);
       }},
      {"Heart", HeartOutline(), [](float, float t) { return 0.05f + 0.14f * std::sqrt(std::max(0.0f, 1.0f - t * t)); }},
      {"HeartPuffy", HeartOutline(), [](float, float t) { return 0.06f + 0.3f * std::sqrt(std::max(0.0f, 1.0f - t * t)); }},
      {"Star", [](float phi) { return 0.45f + 0.55f * std::pow(0.5f + 0.5f * std::cos(5.0f * (phi - kPi / 2)), 2.2f); },
       [](float phi, float t) {
         return 0.05f + 0.16f * (1.0f - t) + 0.04f * std::cos(5.0f * (phi - kPi / 2)) * (1.0f - t);
       }},
      {"Butterfly",
       [](float phi) {
         const float upper = std::max(Lobe(phi, kPi / 4, 0.62f), Lobe(phi, 3 * kPi / 4, 0.62f));
         const float lower = 0.72f * std::max(Lobe(phi, -kPi / 4 - 0.2f, 0.5f), Lobe(phi, -3 * kPi / 4 + 0.2f, 0.5f));
         return 0.22f + 0.78f * std::max(upper, lower);
       },
       [](float phi, float t) {
         // The two arguments are the sideways and upright distances from the centre, so the
         // product is a narrow, tall ridge between the wings.
         const float body = Knot(t * std::abs(std::cos(phi)), 0.09f) * Knot(t * std::abs(std::sin(phi)), 0.55f);
         return 0.04f + 0.06f * t * std::abs(std::cos(phi)) + 0.22f * body;
       }},
  };
}

}  // namespace

std::vector<Accessory> BuildRibbons() {
  std::vector<Accessory> ribbons;
  for (const RibbonShape& shape : RibbonShapeTable()) {
    // One UV unit spans 1.1 sizes, 13.2 mm here, the same as the 2.2 half sizes in uvOf.
    ribbons.push_back({shape.name, false, BuildPaddedShape(shape, kRibbonSize), RibbonRelief(shape, kRibbonSize),
                       1.0f / (1.1f * kRibbonSize)});
  }
  return ribbons;
}

Accessory BuildBow(float size) {
  // Copied, since the table is a temporary. Outline and padding scale with size, while the stitch
  // offset and the relief heights stay fixed in metres.
  const RibbonShape bow = RibbonShapeTable().front();
  return {bow.name, false, BuildPaddedShape(bow, size), RibbonRelief(bow, size), 1.0f / (1.1f * size)};
}

}  // namespace assetgen

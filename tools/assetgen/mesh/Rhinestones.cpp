/*
 * Generates a set of faceted gems from flat outlines. GemCuts describes each outline in units of
 * half the gem size, BuildGem raises it into a closed solid, and BuildRhinestones wraps every
 * solid as an accessory of the same size. The flat back lies at z = 0 and the front faces -z,
 * while outlines run counter-clockwise seen from +z; the facet winding depends on that direction.
 */
#include "mesh/Rhinestones.h"

#include <cmath>
#include <functional>

#include "mesh/Shaping.h"

namespace assetgen {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

// Entries in GemCuts may leave out the trailing values, which then take the defaults here.
struct GemCut {
  const char* name;
  std::vector<glm::vec2> girdle;  // outline, counter-clockwise seen from +z
  float tableScale = 0.55f;       // table size against the girdle
  float crownHeight = 0.32f;      // in units of the gem's half size
};

// Outline corners at even angles from the top, counter-clockwise seen from +z.
std::vector<glm::vec2> Polygon(int count, const std::function<glm::vec2(float angle, int corner)>& at) {
  std::vector<glm::vec2> points;
  // The quarter turn puts the first corner at the top. Four corners fall at 90, 180, 270 and 360
  // degrees, which is why the square cut adds another 45 to get level sides.
  for (int i = 0; i < count; ++i) points.push_back(at(kTwoPi * i / count + kPi / 2, i));
  return points;
}

glm::vec2 OnEllipse(float angle, float rx, float ry) { return {rx * std::cos(angle), ry * std::sin(angle)}; }

std::vector<GemCut> GemCuts() {
  const auto round = [](float a, int) { return OnEllipse(a, 1.0f, 1.0f); };
  const auto cushion = [](float a, int) {
    const float c = std::cos(a), s = std::sin(a);
    // The signed square roots push the circle out towards its diagonals: at 45 degrees both
    // coordinates are about 0.77, against 0.65 for a circle of radius 0.92.
    return 0.92f * glm::vec2(std::copysign(std::sqrt(std::abs(c)), c), std::copysign(std::sqrt(std::abs(s)), s));
  };
  const auto heart = [](float a, int) {
    const float s = a - kPi / 2;
    // Mirrored in x so that the corners run counter-clockwise like every other cut.
    const float x = -16.0f * std::pow(std::sin(s), 3.0f);
    const float y = 13.0f * std::cos(s) - 5.0f * std::cos(2 * s) - 2.0f * std::cos(3 * s) - std::cos(4 * s);
    // The shift and the divisor bring the curve into the unit range. The notch at s = 0 has y = (5
    // + 2.5) / 17 = 0.44, and the lower point y = (-17 + 2.5) / 17 = -0.85.
    return glm::vec2(x, y + 2.5f) / 17.0f;
  };
  // Round at the bottom, drawn to a point at the top.
  const auto drop = [](float a, int) {
    const float s = a - kPi / 2;
    // Here s = 0 is the bottom, as y is -cos(s). The bracket shrinks from 1 there to 0.5 at the
    // top, which narrows the tip.
    return glm::vec2(0.7f * std::sin(s) * (0.75f + 0.25f * std::cos(s)), -std::cos(s));
  };
  const auto marquise = [](float a, int) {
    const float c = std::cos(a);
    // The extra square root pulls the sides in near the ends: at 60 degrees x is 0.16, where an
    // ellipse would have 0.225.
    return glm::vec2(0.45f * c * std::sqrt(std::abs(c)), std::sin(a));
  };
  // Odd corners are drawn inward, so the corner count must be even; ten corners make five points.
  // The trillion likewise needs a multiple of three.
  const auto star = [](float a, int corner) { return OnEllipse(a, 1.0f, 1.0f) * (corner % 2 ? 0.45f : 1.0f); };
  const auto trillion = [](float a, int corner) { return OnEllipse(a, 1.0f, 1.0f) * (corner % 3 ? 0.8f : 1.0f); };
  return {
      {"GemRound", Polygon(16, round)},
      {"GemOval", Polygon(16, [](float a, int) { return OnEllipse(a, 0.72f, 1.0f); })},
      {"GemHeart", Polygon(24, heart), 0.5f},
      {"GemStar", Polygon(10, star), 0.4f, 0.28f},
      {"GemDrop", Polygon(18, drop)},
      {"GemMarquise", Polygon(16, marquise), 0.5f},
      {"GemSquare", Polygon(4, [](float a, int) { return OnEllipse(a + kPi / 4, 1.0f, 1.0f); }), 0.62f, 0.28f},
      {"GemBaguette", {{0.38f, 1.0f}, {-0.38f, 1.0f}, {-0.38f, -1.0f}, {0.38f, -1.0f}}, 0.72f, 0.22f},
      {"GemEmerald", {{0.42f, 0.96f}, {0.28f, 1.0f}, {-0.28f, 1.0f}, {-0.42f, 0.96f}, {-0.58f, 0.8f}, {-0.58f, -0.8f},
                      {-0.42f, -0.96f}, {-0.28f, -1.0f}, {0.28f, -1.0f}, {0.42f, -0.96f}, {0.58f, -0.8f}, {0.58f, 0.8f}},
       0.66f, 0.25f},
      {"GemCushion", Polygon(16, cushion)},
      {"GemTrillion", Polygon(9, trillion), 0.5f},
      {"GemHexagon", Polygon(6, round), 0.6f},
  };
}

// Girdle band, crown facets that alternate between girdle edges and table corners,
// a flat table and a flat back; every triangle owns its vertices.
Mesh BuildGem(const GemCut& cut, float size) {
  const float half = size * 0.5f;
  const float girdleDepth = 0.08f * half, crown = cut.crownHeight * half;
  std::vector<glm::vec3> girdleFront, girdleBack, table;
  const std::size_t n = cut.girdle.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 g = cut.girdle[i] * half;
    // Table corner i sits over the middle of the edge from girdle corner i to i + 1, not over
    // corner i itself. The two crown triangles per edge rely on this offset.
    const glm::vec2 mid = (cut.girdle[i] + cut.girdle[(i + 1) % n]) * 0.5f * half * cut.tableScale;
    girdleFront.emplace_back(g, -girdleDepth);
    girdleBack.emplace_back(g, 0.0f);
    table.emplace_back(mid, -girdleDepth - crown);
  }
  Mesh mesh;
  // Dividing by 2.2 instead of 2 leaves a margin: x = half maps to about 0.955. The y axis is
  // flipped because v grows downwards in the image.
  const auto uvOf = [half](const glm::vec3& p) { return glm::vec2(0.5f + p.x / (2.2f * half), 0.5f - p.y / (2.2f * half)); };
  const auto triangle = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The three AddVertex calls may run in any order, but each returned index still lands in its
    // own corner, so the winding holds.
    mesh.AddTriangle(mesh.AddVertex(a, uvOf(a)), mesh.AddVertex(b, uvOf(b)), mesh.AddVertex(c, uvOf(c)));
  };
  const glm::vec3 tableCentre(0.0f, 0.0f, -girdleDepth - crown);
  // Six triangles per outline edge, so the 16-corner round cut has 96 triangles and 288 vertices.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // Wound counter-clockwise as seen from outside the gem.
    triangle(girdleFront[i], girdleFront[j], girdleBack[j]);
    triangle(girdleFront[i], girdleBack[j], girdleBack[i]);
    triangle(girdleFront[i], table[i], girdleFront[j]);
    triangle(table[i], table[j], girdleFront[j]);
    triangle(tableCentre, table[j], table[i]);
    triangle(glm::vec3(0.0f), girdleBack[i], girdleBack[j]);
  }
  ComputeFlatNormals(mesh);
  // Front and back corners of the girdle band share x and y and hence their UVs, so its triangles
  // have no UV area and receive the fallback tangent, which is built from the flat normals set
  // just before.
  ComputeTangents(mesh);
  return mesh;
}

}  // namespace

std::vector<Accessory> BuildRhinestones() {
  std::vector<Accessory> gems;
  for (const GemCut& cut : GemCuts()) gems.push_back({cut.name, true, BuildGem(cut, kGemSize), {}, 1.0f});
  return gems;
}

}  // namespace assetgen

// The fabric reliefs: woven cloths from weave rules, the rest from noise, cells and
// motifs. All are periodic on the unit square.
#include <cmath>
#include <memory>

#include "common/Random.h"
#include "image/CellScatter.h"
#include "image/Fabric.h"
#include "image/PeriodicNoise.h"
#include "image/Shapes.h"
#include "image/Weave.h"

namespace assetgen {
namespace {

using shapes::Fract;

// Per-thread thickness drawn once from a seed, for cloths with uneven yarn.
std::function<double(int)> UnevenThreads(int threads, double spread, std::uint64_t seed) {
  auto table = std::make_shared<std::vector<double>>();
  Random random(seed);
  for (int i = 0; i < threads; ++i) table->push_back(1.0 + random.Range(-spread, spread));
  return [table](int thread) { return (*table)[std::size_t(thread)]; };
}

std::function<double(glm::dvec2)> Woven(WeaveSettings weave, double fuzz, std::uint64_t seed) {
  auto noise = std::make_shared<PeriodicNoise>(32, seed);
  return [weave = std::move(weave), noise, fuzz](glm::dvec2 uv) {
    return WeaveHeight(weave, uv) + fuzz * noise->Fractal(uv, 3);
  };
}

std::function<double(glm::dvec2)> Satin() {
  // Five-harness satin: long weft floats broken by a scattered interlacing point.
  WeaveSettings weave{120, [](int warp, int weft) { return (warp * 2 + weft) % 5 == 0; }, {}};
  return [weave](glm::dvec2 uv) { return 0.35 * WeaveHeight(weave, uv); };
}

std::function<double(glm::dvec2)> Silk() {
  auto ripple = std::make_shared<PeriodicNoise>(3, 31);
  WeaveSettings weave{160, [](int warp, int weft) { return (warp + weft) % 2 == 0; }, {}};
  return [weave, ripple](glm::dvec2 uv) { return 0.25 * WeaveHeight(weave, uv) + 0.6 * ripple->Fractal(uv, 2); };
}

std::function<double(glm::dvec2)> Velvet() {
  auto pile = std::make_shared<PeriodicNoise>(64, 32);
  auto crush = std::make_shared<PeriodicNoise>(4, 33);
  return [pile, crush](glm::dvec2 uv) { return 0.35 * pile->Fractal(uv, 3) + 1.5 * crush->Fractal(uv, 3); };
}

// Distance to the nearest thread of a hexagonal net with `cells` meshes across (in
// mesh widths). The rows are squeezed slightly so a whole number of them fits the tile.
double HexNetDistance(glm::dvec2 uv, int cells) {
  const double root3 = std::sqrt(3.0);
  const double rowPairs = std::round(cells / root3);
  const glm::dvec2 p(uv.x * cells, uv.y * rowPairs * root3);
  // Two rectangular lattices of centres together make the hexagonal one.
  const glm::dvec2 r(1.0, root3);
  const glm::dvec2 a = glm::mod(p, r) - r * 0.5;
  const glm::dvec2 b = glm::mod(p - r * 0.5, r) - r * 0.5;
  const glm::dvec2 g = glm::abs(glm::dot(a, a) < glm::dot(b, b) ? a : b);
  return 0.5 - std::max(g.x, 0.5 * g.x + 0.5 * root3 * g.y);
}

double TulleHeight(glm::dvec2 uv) {
  const double d = HexNetDistance(uv, 24);
  return shapes::SmoothStep(0.09, 0.0, d);
}

std::function<double(glm::dvec2)> Lace() {
  auto flowers = std::make_shared<CellScatter>(
      CellScatter::Settings{.cells = 4, .jitter = 0.3, .scaleSpread = 0.15, .turnSpread = 3.2}, 34);
  return [flowers](glm::dvec2 uv) {
    double motif = 0.0;
    flowers->ForEachNear(uv, [&](const Motif& m, glm::dvec2 local) {
      const glm::dvec2 p = shapes::Rotate(local / flowers->CellSize(), m.turn) / m.scale;
      const double r = glm::length(p), angle = std::atan2(p.y, p.x);
      const double petal = 0.3 * (0.65 + 0.35 * std::abs(std::cos(angle * 3.0)));
      // Corded outline of the petals and a filled centre, like a guipure motif.
      const double cord = shapes::SmoothStep(0.035, 0.0, std::abs(r - petal));
      const double inner = shapes::SmoothStep(0.03, 0.0, std::abs(r - petal * 0.55)) * 0.7;
      const double centre = shapes::SmoothStep(0.07, 0.04, r);
      motif = std::max({motif, cord, inner, centre});
    });
    const double net = 0.45 * shapes::SmoothStep(0.07, 0.0, HexNetDistance(uv, 32));
    return std::max(net, motif);
  };
}

double KnitHeight(glm::dvec2 uv) {
  // Stockinette: columns of V-shaped stitches, each leg a slanted rounded loop.
  constexpr int kColumns = 24, kRows = 32;
  const double x = uv.x * kColumns, y = uv.y * kRows;
  const double fx = Fract(x) - 0.5, fy = Fract(y);
  const double side = fx < 0.0 ? -1.0 : 1.0;
  const glm::dvec2 leg(std::abs(fx) - 0.25 - (fy - 0.5) * 0.35, (fy - 0.5) * 0.55);
  const double d = glm::length(glm::dvec2(leg.x * 2.2, leg.y));
  return std::max(0.0, 1.0 - d * 3.0) * (0.9 + 0.1 * side);
}

std::function<double(glm::dvec2)> Leather() {
  auto cells = std::make_shared<CellScatter>(CellScatter::Settings{.cells = 48, .jitter = 0.9}, 35);
  auto fine = std::make_shared<PeriodicNoise>(48, 36);
  return [cells, fine](glm::dvec2 uv) {
    double first = 1e9, second = 1e9;
    cells->ForEachNear(uv, [&](const Motif&, glm::dvec2 local) {
      const double d = glm::length(local) / cells->CellSize();
      if (d < first) {
        second = first;
        first = d;
      } else if (d < second) {
        second = d;
      }
    });
    const double crease = shapes::SmoothStep(0.0, 0.35, second - first);
    return crease + 0.15 * fine->Fractal(uv, 2);
  };
}

double SequinHeight(glm::dvec2 uv) {
  // Overlapping discs in staggered rows; each lower row lies over the one above, and
  // every disc is tipped a little its own way.
  constexpr int kColumns = 16, kRows = 20;
  const double x = uv.x * kColumns, y = uv.y * kRows;
  for (int j = int(std::floor(y)) + 1; j >= int(std::floor(y)) - 1; --j) {
    const double shift = ((j % 2) + 2) % 2 * 0.5;
    const double cx = std::round(x - shift) + shift;
    const glm::dvec2 d(x - cx, (y - j) * double(kColumns) / kRows * 1.25);
    const double r = glm::length(d);
    if (r < 0.48) {
      const int column = ((int(std::round(x - shift)) % kColumns) + kColumns) % kColumns;
      const int row = ((j % kRows) + kRows) % kRows;
      Random tip(std::uint64_t(row * kColumns + column) + 37);
      const glm::dvec2 tilt(tip.Range(-0.5, 0.5), tip.Range(-0.5, 0.5));
      const double hole = r < 0.07 ? -0.3 : 0.0;
      return 0.6 + glm::dot(d, tilt) + 0.25 * (0.48 - r) + hole;
    }
  }
  return 0.0;
}

}  // namespace

const std::vector<Fabric>& Fabrics() {
  static const std::vector<Fabric> fabrics{
      {"Satin", Satin(), 8.0, {236, 214, 190, 255}, 0.9},
      {"Silk", Silk(), 10.0, {222, 170, 186, 255}, 0.7},
      {"Cotton",
       Woven({64, [](int warp, int weft) { return (warp + weft) % 2 == 0; }, {}}, 0.05, 41), 14.0,
       {236, 234, 226, 255}, 0.1},
      {"Denim",
       Woven({96, [](int warp, int weft) { return (warp + weft) % 4 != 0; }, UnevenThreads(96, 0.2, 42)}, 0.06, 43),
       16.0, {88, 116, 160, 255}, 0.1},
      {"Linen",
       Woven({48, [](int warp, int weft) { return (warp + weft) % 2 == 0; }, UnevenThreads(48, 0.45, 44)}, 0.1, 45),
       14.0, {214, 200, 172, 255}, 0.1},
      {"Velvet", Velvet(), 6.0, {140, 30, 60, 255}, 0.3},
      {"Lace", Lace(), 16.0, {245, 242, 236, 255}, 0.2},
      {"Tulle", TulleHeight, 12.0, {240, 212, 224, 255}, 0.3},
      {"Knit", KnitHeight, 18.0, {186, 196, 214, 255}, 0.05},
      {"Leather", Leather(), 6.0, {120, 74, 46, 255}, 0.5},
      {"Sequin", SequinHeight, 14.0, {214, 190, 120, 255}, 1.0},
      {"Tweed",
       Woven({56, [](int warp, int weft) { return (warp + weft) % 4 < 2; }, UnevenThreads(56, 0.5, 46)}, 0.25, 47),
       14.0, {150, 128, 110, 255}, 0.05},
  };
  return fabrics;
}

}  // namespace assetgen

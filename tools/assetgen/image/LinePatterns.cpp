// Patterns built from lines and grids: stripes, checks, weaves and zigzags.
#include <array>
#include <cmath>

#include "image/PatternMask.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

using shapes::Fract;

// A tartan sett: thread counts per colour band across half a repeat; the other half
// mirrors it, as real setts do.
struct SettBand {
  Slot slot;
  int threads;
};
constexpr std::array<SettBand, 7> kTartanSett{{{kSlot1, 20}, {kSlot3, 4}, {kSlot1, 4}, {kSlot2, 16},
                                               {kSlot3, 2}, {kSlot2, 16}, {kSlot1, 2}}};
// SettSlot folds positions onto threads 0 to 63, so this must change along with the counts: too
// small cuts off the last bands, too large falls through to the final return.
constexpr int kTartanHalfThreads = 64;  // sum of the sett
constexpr int kTartanRepeats = 2;

// Finds the band at position t along one axis. For t = 0.3 the thread is 76, which mirrors to 127
// - 76 = 51; taking off 20, 4, 4, 16 and 2 leaves 5, inside the second band of 16, so kSlot2.
Slot SettSlot(double t) {
  int thread = int(Fract(t * kTartanRepeats) * 2 * kTartanHalfThreads);
  if (thread >= kTartanHalfThreads) thread = 2 * kTartanHalfThreads - 1 - thread;
  for (const auto& band : kTartanSett) {
    if (thread < band.threads) return band.slot;
    thread -= band.threads;
  }
  return kSlot1;
}

// 2/2 twill: warp and weft threads alternate over two, shifted by one each row.
Slot Tartan(glm::dvec2 uv) {
  // 256 threads a tile, so one weave step is exactly one thread of the sett. Being a multiple of
  // 4, it also lets the twill run on across the tile's edge.
  constexpr int kThreads = 2 * kTartanHalfThreads * kTartanRepeats;
  const int x = int(uv.x * kThreads), y = int(uv.y * kThreads);
  const bool warpOnTop = ((x + y) / 2) % 2 == 0;
  // A warp thread keeps one colour along y, so only x picks it; for the weft it is the reverse.
  return warpOnTop ? SettSlot(uv.x) : SettSlot(uv.y);
}

Slot Gingham(glm::dvec2 uv) {
  const bool across = Fract(uv.y * 12) < 0.5, down = Fract(uv.x * 12) < 0.5;
  if (across && down) return kSlot2;
  return across || down ? kSlot3 : kSlot1;
}

Slot Houndstooth(glm::dvec2 uv) {
  const glm::dvec2 cell = shapes::Fract(uv * 8.0);
  const bool right = cell.x >= 0.5, lower = cell.y >= 0.5;
  if (!right && !lower) return kSlot2;
  if (right && lower) return kSlot1;
  // The two mixed quarters carry diagonal stripes, two periods for each cell width, so the stripes
  // join up from cell to cell.
  return Fract((cell.x + cell.y) * 2.0) < 0.5 ? kSlot2 : kSlot1;
}

Slot Herringbone(glm::dvec2 uv) {
  constexpr int kColumns = 16;
  const int column = int(uv.x * kColumns);
  const double slope = column % 2 == 0 ? 1.0 : -1.0;
  const double brokenJoin = column % 2 == 0 ? 0.0 : 0.25;  // columns meet offset, not mirrored
  // The phase gains or loses one whole period across a column. Columns are as wide as a period is
  // tall, so the stripes run at 45 degrees.
  return Fract(uv.y * 16 + slope * Fract(uv.x * kColumns) + brokenJoin) < 0.5 ? kSlot2 : kSlot1;
}

Slot Argyle(glm::dvec2 uv) {
  const double x = uv.x * 4, y = uv.y * 3;
  // Distance from x + y, or x - y, to the nearest whole number: 1.9 gives |0.4 - 0.5| = 0.1. These
  // lines cross in the middle of the diamonds below, and are tested first so that they lie on top.
  const double lineA = std::abs(Fract(x + y + 0.5) - 0.5), lineB = std::abs(Fract(x - y + 0.5) - 0.5);
  if (std::min(lineA, lineB) < 0.025) return kSlot3;
  const glm::dvec2 c = glm::dvec2(Fract(x), Fract(y)) - 0.5;
  return std::abs(c.x) + std::abs(c.y) < 0.5 ? kSlot1 : kSlot2;
}

Slot Regimental(glm::dvec2 uv) {
  const double t = Fract((uv.x - uv.y) * 4);
  if (t < 0.5) return kSlot1;
  if (t < 0.6 || t >= 0.9) return kSlot3;
  return kSlot2;
}

Slot Harlequin(glm::dvec2 uv) {
  const double a = uv.x * 6 + uv.y * 4, b = uv.x * 6 - uv.y * 4;
  // b goes negative, so floor is needed: a plain cast would merge the cells on both sides of zero.
  // An odd negative sum leaves -1, which still counts as odd.
  return (long(std::floor(a)) + long(std::floor(b))) % 2 == 0 ? kSlot1 : kSlot2;
}

}  // namespace

// The number beside each name equals how many different slots its function returns, so change the
// two together. Whole-number frequencies across the tile make opposite edges meet.
std::vector<PatternMask> LinePatterns() {
  return {
      {"Stripes", 2, [](glm::dvec2 uv) { return Fract(uv.x * 8) < 0.5 ? kSlot2 : kSlot1; }},
      {"Pinstripes", 2, [](glm::dvec2 uv) { return Fract(uv.x * 16) < 0.09 ? kSlot2 : kSlot1; }},
      {"Breton", 2, [](glm::dvec2 uv) { return Fract(uv.y * 10) < 0.32 ? kSlot2 : kSlot1; }},
      {"DiagonalStripes", 2, [](glm::dvec2 uv) { return Fract((uv.x + uv.y) * 8) < 0.5 ? kSlot2 : kSlot1; }},
      {"Regimental", 3, Regimental},
      {"Checkerboard", 2,
       [](glm::dvec2 uv) { return (int(uv.x * 8) + int(uv.y * 8)) % 2 == 0 ? kSlot1 : kSlot2; }},
      {"Gingham", 3, Gingham},
      {"Tartan", 3, Tartan},
      {"Houndstooth", 2, Houndstooth},
      {"Herringbone", 2, Herringbone},
      {"Chevron", 2,
       [](glm::dvec2 uv) { return Fract(uv.y * 8 + std::abs(Fract(uv.x * 8) - 0.5)) < 0.5 ? kSlot2 : kSlot1; }},
      {"Waves", 2,
       [](glm::dvec2 uv) {
         return Fract(uv.y * 8 + 0.22 * std::sin(shapes::kTau * uv.x * 4)) < 0.42 ? kSlot2 : kSlot1;
       }},
      {"Harlequin", 2, Harlequin},
      {"Argyle", 3, Argyle},
  };
}

}  // namespace assetgen

/*
 * Builds a function that gives the cloth's height at a UV point. It first turns the point into
 * distances in metres from the column's two ends and from the first column, then adds up the hems,
 * the seams and whichever other details have a count above zero. Working in metres keeps hems and
 * stitches the same size on every garment.
 */
#include "mesh/FabricRelief.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kHemWidth = 0.012f;

float Bump(float x, float width) { return std::exp(-(x * x) / (width * width)); }

// Running stitches: short raised dashes along a line.
float Stitches(float along) { return 0.5f + 0.5f * std::tanh(6.0f * std::sin(kTwoPi * along / 0.005f)); }

}  // namespace

HeightField ReliefHeight(const FabricRelief& relief, const LoftLayout& layout) {
  // Both arguments are captured by copy, so the returned function can outlive them.
  return [relief, layout](const glm::vec2& uv) {
    const float u0 = layout.columnU.front(), u1 = layout.columnU.back();
    const float around = std::clamp((uv.x - u0) / (u1 - u0), 0.0f, 1.0f);
    // The columns' u spacing follows the fabric's length round, so it is not even.
    const auto next = std::upper_bound(layout.columnU.begin() + 1, layout.columnU.end() - 1, uv.x);
    // Searching only the inner columns keeps c and c + 1 valid even for a point outside the
    // layout, which needs at least two columns.
    const std::size_t c = std::size_t(next - layout.columnU.begin()) - 1;
    const float between = std::clamp((uv.x - layout.columnU[c]) / std::max(layout.columnU[c + 1] - layout.columnU[c], 1e-9f), 0.0f, 1.0f);
    const glm::vec2 span = glm::mix(layout.columnV[c], layout.columnV[c + 1], between);
    const float v = std::clamp(uv.y, span.x, span.y);
    const float toStart = (v - span.x) / layout.uvPerMetre, toEnd = (span.y - v) / layout.uvPerMetre;
    const float fromUpperEdge = (v - span.x) / std::max(span.y - span.x, 1e-6f);
    const float alongMetres = v / layout.uvPerMetre;
    const float roundMetres = (uv.x - u0) / layout.uvPerMetre;
    const float circumference = (u1 - u0) / layout.uvPerMetre;

    float h = 0.0f;
    for (float toEdge : {toStart, toEnd}) {
      // A turned hem: a doubled band along the edge, closed by a stitched line.
      h += 0.0006f * (1.0f - std::clamp((toEdge - kHemWidth + 0.0015f) / 0.0015f, 0.0f, 1.0f));
      // A groove 13 mm from the edge, just past the 12 mm band; the stitches sit 9 mm in.
      h -= 0.0003f * Bump(toEdge - kHemWidth - 0.001f, 0.0007f);
      h += 0.00025f * Bump(toEdge - kHemWidth + 0.003f, 0.0006f) * Stitches(roundMetres);
    }
    for (float seam : relief.seams) {
      float offset = std::abs(around - seam);
      // Takes the short way round: at 0.05 with a seam at 0.95, 0.9 becomes 0.1 of the
      // circumference.
      offset = std::min(offset, 1.0f - offset) * circumference;
      h -= 0.0007f * Bump(offset, 0.0012f);
      h += 0.00025f * Bump(offset - 0.004f, 0.0006f) * Stitches(alongMetres);
    }
    if (relief.folds > 0) {
      const float wander = 1.3f * std::sin(alongMetres * 9.0f + 2.0f * std::sin(kTwoPi * around));
      // A whole number of folds, and a wander that repeats once round, let the relief meet across
      // the UV seam.
      h += relief.foldDepth * std::sin(kTwoPi * relief.folds * around + wander) * std::min(1.0f, fromUpperEdge * 3.0f);
    }
    if (relief.pleats > 0) h += relief.pleatDepth * std::sin(kTwoPi * relief.pleats * fromUpperEdge);
    if (relief.ridges > 0) {
      h += relief.ridgeDepth * std::pow(0.5f + 0.5f * std::cos(kTwoPi * relief.ridges * around), 6.0f);
    }
    if (relief.gathers > 0) {
      const float nearEdge = std::exp(-toStart / 0.03f) + std::exp(-toEnd / 0.03f);
      h += relief.gatherDepth * std::sin(kTwoPi * relief.gathers * around) * nearEdge;
    }
    return h;
  };
}

}  // namespace assetgen

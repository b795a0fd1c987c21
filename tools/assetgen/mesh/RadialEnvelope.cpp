/*
 * Tabulates how far a region reaches around an axis, one row of angles per station. For each
 * station the constructor finds the outermost hits with OuterRadius, wraps them in a convex hull
 * and stores the hull's radius at every angle. RadiusAt then blends between the four surrounding
 * table entries.
 */
#include "mesh/RadialEnvelope.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318531f;

// Outermost point of the region along a ray from the axis, marching inward.
float OuterRadius(const GarmentAxis& axis, const DistanceField& region, float theta, float t,
                  float maxRadius) {
  // A region that already covers the starting point yields maxRadius, so that value caps the
  // result.
  float r = maxRadius;
  while (r > 0.0f) {
    const float d = region(axis.PointAt(theta, t, r));
    if (d <= 0.0f) return r;
    // Taking 0.7 of the distance leaves room for a field that overstates it somewhat. The minimum
    // step guarantees that the loop ends: d = 0.1 moves 0.07, d = 0.0001 moves 0.0006.
    r -= std::max(d * 0.7f, 0.0006f);
  }
  return 0.0f;
}

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise, no repeated end point.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (const auto& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    // Points that make a right turn or lie on a straight line have been popped by now, which also
    // removes duplicates.
    hull[k++] = p;
  }
  // Walks back from the second-last point, as the last is already on the hull; the lower limit
  // protects the finished first chain from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The second chain ends on the starting point again, so that copy is cut off.
  hull.resize(k - 1);
  return hull;
}

// Distance from the origin to the hull boundary along direction (cos, sin).
float HullRadius(const std::vector<glm::vec2>& hull, float theta) {
  const glm::vec2 d(std::cos(theta), std::sin(theta));
  float best = 0.0f;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    const glm::vec2 e = b - a;
    const float denom = d.x * e.y - d.y * e.x;
    if (std::abs(denom) < 1e-12f) continue;
    const float r = (a.x * e.y - a.y * e.x) / denom;
    const float s = (a.x * d.y - a.y * d.x) / denom;
    // The small slack on s keeps a ray through a corner from slipping between two edges. Taking
    // the largest r selects the far side when the origin lies outside the hull; a ray that misses
    // gives 0.
    if (r > 0.0f && s >= -1e-4f && s <= 1.0f + 1e-4f) best = std::max(best, r);
  }
  return best;
}

}  // namespace

// Rounding up can place the last station beyond lastStation: a range of 0.5 with step 0.2 gives
// four stations, ending at 0.6. The table size uses stationCount_, which therefore has to be
// declared before radii_.
RadialEnvelope::RadialEnvelope(const GarmentAxis& axis, const DistanceField& region, float firstStation,
                               float lastStation, float stationStep, int angleCount, float maxRadius)
    : firstStation_(firstStation),
      stationStep_(stationStep),
      stationCount_(int(std::ceil((lastStation - firstStation) / stationStep)) + 1),
      angleCount_(angleCount),
      radii_(std::size_t(stationCount_) * angleCount, 0.0f) {
  for (int s = 0; s < stationCount_; ++s) {
    const float t = firstStation + s * stationStep;
    std::vector<glm::vec2> points;
    for (int a = 0; a < angleCount; ++a) {
      const float theta = kTwoPi * a / angleCount;
      const float r = OuterRadius(axis, region, theta, t, maxRadius);
      if (r > 0.0f) points.push_back(r * glm::vec2(std::cos(theta), std::sin(theta)));
    }
    const std::vector<glm::vec2> hull = ConvexHull(points);
    // Fewer than three corners enclose no area, so the row keeps its zeros.
    if (hull.size() < 3) continue;
    for (int a = 0; a < angleCount; ++a) {
      radii_[std::size_t(s) * angleCount + a] = HullRadius(hull, kTwoPi * a / angleCount);
    }
  }
}

float RadialEnvelope::RadiusAt(float theta, float t) const {
  float angle = theta / kTwoPi * angleCount_;
  // Wraps any angle into one turn. With 64 angles, -pi/2 gives -16 and becomes 48.
  angle -= std::floor(angle / angleCount_) * angleCount_;
  const int a0 = int(angle) % angleCount_, a1 = (a0 + 1) % angleCount_;
  const float fa = angle - std::floor(angle);
  // Positions beyond either end reuse the end row instead of extrapolating.
  const float station = std::clamp((t - firstStation_) / stationStep_, 0.0f, float(stationCount_ - 1));
  const int s0 = std::min(int(station), stationCount_ - 1), s1 = std::min(s0 + 1, stationCount_ - 1);
  const float fs = station - s0;
  const float r0 = glm::mix(Sample(s0, a0), Sample(s0, a1), fa);
  const float r1 = glm::mix(Sample(s1, a0), Sample(s1, a1), fa);
  return glm::mix(r0, r1, fs);
}

}  // namespace assetgen

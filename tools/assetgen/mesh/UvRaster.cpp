/*
 * Turns per-vertex values into a texel grid by scan-converting triangles in UV space, then spreads
 * them past the island edges. Draw writes a value and a coverage flag for each texel centre it
 * hits, and Dilate reads those flags to tell real data from gaps, so drawing comes first. Where
 * triangles overlap, the later one wins.
 */
#include "mesh/UvRaster.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void UvRaster::Draw(const Mesh& mesh, const std::vector<float>& vertexValues, std::size_t triangleCount) {
  for (std::size_t t = 0; t < triangleCount; ++t) {
    const std::uint32_t i[3] = {mesh.indices[t * 3], mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]};
    glm::vec2 p[3];
    for (int k = 0; k < 3; ++k) p[k] = mesh.uvs[i[k]] * glm::vec2(width_, height_);
    // Twice the signed area; dividing by it below keeps inside weights positive for either
    // winding, so mirrored UVs draw too.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::abs(area) < 1e-12f) continue;
    // Clamping clips UVs outside 0..1 instead of wrapping them.
    const int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(width_ - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(height_ - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 c(x + 0.5f, y + 0.5f);
        const float w0 = ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
        const float w1 = ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
        const float w2 = 1.0f - w0 - w1;
        // The small tolerance keeps rounding from leaving holes along shared edges.
        if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
        const std::size_t texel = std::size_t(y) * width_ + x;
        values_[texel] = w0 * vertexValues[i[0]] + w1 * vertexValues[i[1]] + w2 * vertexValues[i[2]];
        covered_[texel] = 1;
      }
    }
  }
}

void UvRaster::Dilate(int passes, float fallback) {
  for (int pass = 0; pass < passes; ++pass) {
    // Each pass reads the old state and writes to copies, so islands grow by one texel whatever
    // the scan order.
    std::vector<float> values = values_;
    std::vector<unsigned char> covered = covered_;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t texel = std::size_t(y) * width_ + x;
        if (covered_[texel]) continue;
        float sum = 0.0f;
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const std::size_t n = std::size_t(ny) * width_ + nx;
            if (!covered_[n]) continue;
            sum += values_[n];
            ++count;
          }
        }
        if (count == 0) continue;
        // Covered neighbours of 0.2 and 0.6 give 0.4.
        values[texel] = sum / count;
        covered[texel] = 1;
      }
    }
    values_ = std::move(values);
    covered_ = std::move(covered);
  }
  // Fallback texels stay unmarked, so a later Dilate can still fill them.
  for (std::size_t texel = 0; texel < values_.size(); ++texel) {
    if (!covered_[texel]) values_[texel] = fallback;
  }
}

}  // namespace assetgen

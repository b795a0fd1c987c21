#pragma once
// Draws a mesh into texture space: every texel covered by a triangle's UVs receives
// the barycentric mix of a per-vertex value; texels outside every island are then
// filled from their neighbours so that filtering at island edges finds no gaps.

#include <cstddef>
#include <vector>

#include "mesh/Mesh.h"

namespace assetgen {

class UvRaster {
 public:
  UvRaster(int width, int height) : width_(width), height_(height), values_(std::size_t(width) * height, 0.0f), covered_(values_.size(), 0) {}

  /// Rasterises the first triangleCount triangles of mesh with one value per vertex.
  void Draw(const Mesh& mesh, const std::vector<float>& vertexValues, std::size_t triangleCount);
  /// Grows the covered islands outward by up to passes texels; the rest gets fallback.
  void Dilate(int passes, float fallback);

  float At(int x, int y) const { return values_[std::size_t(y) * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<float> values_;
  std::vector<unsigned char> covered_;
};

}  // namespace assetgen

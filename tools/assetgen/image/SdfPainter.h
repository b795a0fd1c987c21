#pragma once
// Paints shapes given as signed distance functions in pixel units into RGBA sprites,
// anti-aliased over one pixel, with soft shadows and glows from the same distances.

#include <functional>

#include <glm/glm.hpp>

#include "common/Png.h"
#include "image/MaskImage.h"

namespace assetgen {

/// Signed distance (pixels, negative inside) at a pixel-space point.
using PixelSdf = std::function<double(glm::dvec2 point)>;

class SdfPainter {
 public:
  SdfPainter(int width, int height) : image_(width, height, 4) {}

  /// Fills the shape, edges anti-aliased.
  SdfPainter& Fill(const PixelSdf& shape, Rgba colour);
  /// Fills only a band of `width` pixels along the shape's outline, just inside it.
  SdfPainter& Stroke(const PixelSdf& shape, double width, Rgba colour);
  /// A soft shadow: the shape moved by `offset` and blurred by about `blur` pixels.
  SdfPainter& Shadow(const PixelSdf& shape, glm::dvec2 offset, double blur, Rgba colour);

  const Image& Result() const { return image_; }
  glm::dvec2 Centre() const { return {image_.width * 0.5, image_.height * 0.5}; }

 private:
  template <typename Alpha>
  void Paint(Rgba colour, Alpha&& alphaAt);
  Image image_;
};

}  // namespace assetgen

/*
 * Turns signed distances into a per-pixel alpha and blends the colour into the image, so chained
 * calls layer in the order they are written.
 */
#include "image/SdfPainter.h"

#include <cmath>

#include "image/Compose.h"
#include "image/Shapes.h"

namespace assetgen {

template <typename Alpha>
void SdfPainter::Paint(Rgba colour, Alpha&& alphaAt) {
  for (int y = 0; y < image_.height; ++y) {
    for (int x = 0; x < image_.width; ++x) {
      BlendPixel(image_, x, y, colour, alphaAt(glm::dvec2(x + 0.5, y + 0.5)));
    }
  }
}

SdfPainter& SdfPainter::Fill(const PixelSdf& shape, Rgba colour) {
  Paint(colour, [&](glm::dvec2 p) { return shapes::Coverage(shape(p), 1.0); });
  return *this;
}

SdfPainter& SdfPainter::Stroke(const PixelSdf& shape, double width, Rgba colour) {
  Paint(colour, [&](glm::dvec2 p) {
    const double d = shape(p);
    // The second term cuts away the interior: with width 4, d = -2 is fully covered, while d = -10
    // gives a distance of 6 and no coverage.
    return std::min(shapes::Coverage(d, 1.0), shapes::Coverage(-d - width, 1.0));
  });
  return *this;
}

SdfPainter& SdfPainter::Shadow(const PixelSdf& shape, glm::dvec2 offset, double blur, Rgba colour) {
  Paint(colour, [&](glm::dvec2 p) {
    // The exact Gaussian blur of a straight edge; close enough for rounded shapes.
    const double sigma = std::max(blur * 0.5, 0.5);
    // Alpha is one half on the moved outline. The floor on sigma avoids dividing by zero when blur
    // is 0.
    return 0.5 * std::erfc(shape(p - offset) / (sigma * std::sqrt(2.0)));
  });
  return *this;
}

}  // namespace assetgen

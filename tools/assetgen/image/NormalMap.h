#pragma once
// Tangent-space normal maps from periodic height fields (OpenGL convention: green is
// +y, up the texture), and a lit preview of a normal map.

#include <functional>

#include "common/Png.h"
#include "image/MaskImage.h"

#include <glm/glm.hpp>

namespace assetgen {

/// Samples height(uv) on a size × size grid (2 × 2 samples a texel) and differentiates
/// it with wrap-around, so the map tiles; `strength` scales the slopes.
Image NormalMapFromHeight(const std::function<double(glm::dvec2)>& height, int size, double strength);

/// The normal map's top-left quarter shaded by a soft key light, tinted, RGB.
Image ShadedPreview(const Image& normalMap, Rgba tint, double shininess);

}  // namespace assetgen

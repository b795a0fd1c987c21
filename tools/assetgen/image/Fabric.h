#pragma once
// A fabric's surface relief as a periodic height field, with how to show it.

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "image/MaskImage.h"

namespace assetgen {

struct Fabric {
  std::string name;  // resource name under Textures/DetailNormalMaps/
  std::function<double(glm::dvec2 uv)> height;
  double strength = 10.0;  // slope scale of the normal map
  Rgba previewTint{200, 200, 200, 255};
  double previewShine = 0.2;  // 0 matte .. 1 glossy
};

/// Every fabric detail map the game ships.
const std::vector<Fabric>& Fabrics();

}  // namespace assetgen

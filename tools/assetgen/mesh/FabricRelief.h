#pragma once
// The sewn details of a garment as a height field over its UV layout: hems along
// its open edges, seams down its length, and soft folds, pleats, boning or gathers.

#include <vector>

#include "mesh/GarmentLoft.h"
#include "mesh/SurfaceMaps.h"

namespace assetgen {

struct FabricRelief {
  std::vector<float> seams;  // seam positions as fractions of the way round (0.5 = front)
  int folds = 0;             // soft folds down the length, fading out at the upper edge
  float foldDepth = 0.0f;
  int pleats = 0;            // pleats across the length (a sash)
  float pleatDepth = 0.0f;
  int ridges = 0;            // boning channels
  float ridgeDepth = 0.0f;
  int gathers = 0;           // fine gathers at both open edges
  float gatherDepth = 0.0f;
};

/// Height field of a relief over a loft's layout, in metres.
HeightField ReliefHeight(const FabricRelief& relief, const LoftLayout& layout);

}  // namespace assetgen

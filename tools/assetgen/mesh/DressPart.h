#pragma once
// One selectable dress part as generated: its skinned mesh in the mannequin's pose,
// where it hangs in the scene, its material name and what its baked maps are drawn from.

#include <string>

#include "mesh/Mesh.h"
#include "mesh/SurfaceMaps.h"

namespace assetgen {

struct DressPart {
  std::string name;      // scene object name, also the catalog name
  std::string holder;    // "DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves"
  std::string material;  // "Top", "Bottom", "Belt", "LeftSleeve", "RightSleeve"
  std::string mapName;   // name of its normal and occlusion maps (shared by a pair of sleeves)
  Mesh mesh;
  std::size_t outerTriangleCount = 0;  // the triangles that own the UV layout
  HeightField relief;                  // fabric detail for the normal map
  float uvPerMetre = 1.0f;
};

}  // namespace assetgen

#pragma once
// One accessory template as generated: the mesh of its "Model" child, lying in the xy
// plane with its front towards -z and its back on z = 0 (the side that touches the
// dress), about a centimetre across so that the catalog's start scale of 3 gives a
// few centimetres on the dress.

#include <string>

#include "mesh/Mesh.h"
#include "mesh/SurfaceMaps.h"

namespace assetgen {

struct Accessory {
  std::string name;
  bool isRhinestone = false;
  Mesh mesh;
  HeightField relief;  // ribbons only: fabric detail for the normal map
  float uvPerMetre = 1.0f;
};

}  // namespace assetgen

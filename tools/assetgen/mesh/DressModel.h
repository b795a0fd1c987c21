#pragma once
// Everything the dressed model is made of, built once: the mannequin, every dress
// part and every accessory template, checked, then written as one glTF file with
// the baked maps of each part.

#include <vector>

#include "common/Generator.h"
#include "mesh/Accessory.h"
#include "mesh/DressPart.h"
#include "mesh/Mannequin.h"

namespace assetgen {

struct DressModel {
  Mesh body;
  std::vector<DressPart> tops, bottoms, belts, sleeves;  // sleeves: all left ones, then all right ones
  std::vector<Accessory> ribbons, rhinestones;
};

/// Builds and validates every mesh; throws AssetError naming the first bad one.
DressModel BuildDressModel(const Mannequin& mannequin);

/// "Models/Dress.gltf" with its .bin, the parts' normal and occlusion maps and the ribbons' maps.
void WriteDressModel(const DressModel& model, const Mannequin& mannequin, const Output& output);

}  // namespace assetgen

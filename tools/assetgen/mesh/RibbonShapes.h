#pragma once
// The ribbon accessories: bows, rosettes, flowers, hearts, a star and a butterfly,
// each a padded fabric shape with a planar UV layout so that patterns show on it.

#include <vector>

#include "mesh/Accessory.h"

namespace assetgen {

/// Size of a ribbon template across its widest part, in metres.
inline constexpr float kRibbonSize = 0.012f;

std::vector<Accessory> BuildRibbons();

/// The plain bow, also tied onto a belt; size is its width in metres.
Accessory BuildBow(float size);

}  // namespace assetgen

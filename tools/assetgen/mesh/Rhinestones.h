#pragma once
// The rhinestones: flat-backed faceted gems (round, oval, heart, star, drop, marquise,
// square, baguette, emerald, cushion, trillion, hexagon). Each facet is flat-shaded.

#include <vector>

#include "mesh/Accessory.h"

namespace assetgen {

/// Size of a gem across its widest part, in metres.
inline constexpr float kGemSize = 0.009f;

std::vector<Accessory> BuildRhinestones();

}  // namespace assetgen

#pragma once
// The sleeve styles (cap, short puff, long fitted, bell, bishop, off-shoulder ruffle).
// Each is built on the left arm and mirrored to the right; the pair shares its maps.

#include <vector>

#include "mesh/BodyEnvelopes.h"
#include "mesh/DressPart.h"

namespace assetgen {

/// Left sleeves named Style_L and right sleeves Style_R, in style order.
std::vector<DressPart> BuildDressSleeves(const BodyEnvelopes& envelopes);

}  // namespace assetgen

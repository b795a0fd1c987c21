#pragma once
// The dress tops: four with both sleeves, one one-shouldered that takes a left
// sleeve only, and four without sleeves (strapless, sweetheart, halter, corset).

#include <vector>

#include "mesh/BodyEnvelopes.h"
#include "mesh/DressPart.h"

namespace assetgen {

std::vector<DressPart> BuildDressTops(const BodyEnvelopes& envelopes);

}  // namespace assetgen

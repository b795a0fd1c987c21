#pragma once
// The belts: thin with a buckle, a wide sash, a laced corset belt, a chain of links
// and a band tied in a bow.

#include <vector>

#include "mesh/BodyEnvelopes.h"
#include "mesh/DressPart.h"

namespace assetgen {

std::vector<DressPart> BuildDressBelts(const BodyEnvelopes& envelopes);

}  // namespace assetgen

#pragma once
// The skirts: mini, A-line, pencil, mermaid, ball gown, tulip, high-low, asymmetric.

#include <vector>

#include "mesh/BodyEnvelopes.h"
#include "mesh/DressPart.h"

namespace assetgen {

std::vector<DressPart> BuildDressBottoms(const BodyEnvelopes& envelopes);

}  // namespace assetgen

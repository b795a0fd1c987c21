#pragma once
// Card thumbnails: an unskinned copy of a part's mesh, centred on the origin and
// scaled so that its larger extent is `size`, facing -z (towards a camera that
// looks along +z, as the catalog strip's camera does).

#include "mesh/Mesh.h"

namespace assetgen {

/// Keeps the first triangleCount triangles (the outer surface; cards draw both sides)
/// and their vertices. frontFacesPlusZ: the mesh faces +z (dress parts) and is turned round.
Mesh CardThumbnail(const Mesh& mesh, std::size_t triangleCount, bool frontFacesPlusZ, float size);

}  // namespace assetgen

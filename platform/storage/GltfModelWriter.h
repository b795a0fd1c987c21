#pragma once
// Writes a ModelAsset as one binary glTF 2.0 file (GLB): the node tree, the meshes, the
// materials and their PNG pictures, all in the file's one buffer. Coordinates go out
// through the same map the reader takes them in by (GltfCoordinates.h), so a written
// model reads back as it was. Static geometry only: skins, joints, weights and vertex
// colours are not written.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/ModelAsset.h"

namespace engine {

/// A picture for the file, by the name material texture slots give it.
struct ModelImage {
  std::string name;
  std::vector<std::uint8_t> png;
};

/// The GLB bytes of `model`. Empty, with `error`, when a texture slot names no image of
/// `images`, a stream is shorter than the positions or an index points past them.
std::vector<std::uint8_t> EncodeGlb(const ModelAsset& model, const std::vector<ModelImage>& images,
                                    std::string* error = nullptr);

}  // namespace engine

#pragma once
// Lays the dress model out as the scene expects it: one root "Model" holding the
// posed mannequin with its skeleton and parts under "RotationHolder", the card
// thumbnails under "ThumbDress" and "ThumbDecorations", and the accessory templates
// under "Decorations" (see README.md).

#include "mesh/DressModel.h"
#include "mesh/GltfBuilder.h"

namespace assetgen {

class DressModelTree {
 public:
  DressModelTree(const DressModel& model, const Mannequin& mannequin) : model_(model), mannequin_(mannequin) {}

  /// The whole tree; throws AssetError if a thumbnail fails validation.
  GltfBuilder Build();

 private:
  void AddSkeleton(int armature);
  void AddParts(int holder, const std::vector<DressPart>& parts, const std::string& holderName);
  void AddDress(int dress);
  void AddThumb(int holder, const std::string& name, const Mesh& mesh, std::size_t triangleCount,
                const std::string& material, bool frontFacesPlusZ, float size);
  void AddDressThumbs(int thumbs);
  void AddAccessories(int templates, int thumbs);

  const DressModel& model_;
  const Mannequin& mannequin_;
  GltfBuilder gltf_;
  int skin_ = -1;
};

}  // namespace assetgen

/*
 * Turns a finished dress model into a glTF node tree. Build adds the body, skeleton and dress
 * under one holder, then the thumbnails and accessory templates beside it. The skeleton has to
 * come before any skinned mesh, since it sets the skin index that the body and dress parts use.
 * Thumbnails and templates carry no skin and so stay still when the mannequin is posed.
 */
#include "mesh/DressModelTree.h"

#include "mesh/MeshValidation.h"
#include "mesh/Thumbnail.h"

namespace assetgen {

namespace {

constexpr float kDressThumbSize = 1.0f;
constexpr float kAccessoryThumbSize = 0.8f;

// Sleeve thumbnails are named after the style, the part of the name before "_".
std::string ThumbName(const std::string& partName) { return partName.substr(0, partName.find('_')); }

}  // namespace

GltfBuilder DressModelTree::Build() {
  const int root = gltf_.AddNode("Model", -1);
  const int rotationHolder = gltf_.AddNode("RotationHolder", root);
  const int bodyNode = gltf_.AddNode("Mannequin", rotationHolder);
  // Sets skin_, which is still -1 before this call; the body and AddDress below depend on it.
  AddSkeleton(gltf_.AddNode("Armature", rotationHolder));
  const int bodyMaterial = gltf_.Material("Mannequin", {{0.93f, 0.9f, 0.87f, 1.0f}, 0.0f, 0.55f});
  gltf_.SetMesh(bodyNode, gltf_.AddMesh("Mannequin", model_.body, bodyMaterial), skin_);
  AddDress(gltf_.AddNode("Dress", rotationHolder));
  AddDressThumbs(gltf_.AddNode("ThumbDress", root));
  AddAccessories(gltf_.AddNode("Decorations", root), gltf_.AddNode("ThumbDecorations", root));
  // Moves the builder out, so Build can be called only once on an object.
  return std::move(gltf_);
}

void DressModelTree::AddSkeleton(int armature) {
  const auto& joints = mannequin_.Bones().Joints();
  std::vector<int> nodes;
  std::vector<glm::vec3> positions;
  for (const Joint& joint : joints) {
    // Reads the node of a joint handled earlier, so a parent must precede its children in the
    // joint list.
    const int parent = joint.parent < 0 ? armature : nodes[joint.parent];
    const glm::vec3 parentPosition = joint.parent < 0 ? glm::vec3(0.0f) : joints[joint.parent].position;
    // Nodes store offsets from the parent: a joint at height 1.3 under one at 1.0 gets 0.3. The
    // skin takes the absolute positions instead, in the same order as the nodes.
    nodes.push_back(gltf_.AddNode(joint.name, parent, joint.position - parentPosition));
    positions.push_back(joint.position);
  }
  skin_ = gltf_.AddSkin("MannequinSkin", nodes, positions);
}

void DressModelTree::AddParts(int holder, const std::vector<DressPart>& parts, const std::string& holderName) {
  for (const DressPart& part : parts) {
    // Sleeves of both sides share one list, and this test splits them. A part whose holder matches
    // no call is left out without an error.
    if (part.holder != holderName) continue;
    const int node = gltf_.AddNode(part.name, holder);
    gltf_.SetMesh(node, gltf_.AddMesh(part.name, part.mesh, gltf_.Material(part.material, {})), skin_);
  }
}

void DressModelTree::AddDress(int dress) {
  AddParts(gltf_.AddNode("DressTops", dress), model_.tops, "DressTops");
  AddParts(gltf_.AddNode("DressBottoms", dress), model_.bottoms, "DressBottoms");
  AddParts(gltf_.AddNode("DressBelts", dress), model_.belts, "DressBelts");
  const int sleeves = gltf_.AddNode("DressSleeves", dress);
  AddParts(gltf_.AddNode("DressLeftSleeves", sleeves), model_.sleeves, "DressLeftSleeves");
  AddParts(gltf_.AddNode("DressRightSleeves", sleeves), model_.sleeves, "DressRightSleeves");
}

void DressModelTree::AddThumb(int holder, const std::string& name, const Mesh& mesh, std::size_t triangleCount,
                              const std::string& material, bool frontFacesPlusZ, float size) {
  const int node = gltf_.AddNode(name, holder);
  const Mesh thumb = CardThumbnail(mesh, triangleCount, frontFacesPlusZ, size);
  // The prefix tells a bad thumbnail from a bad part of the same name in the error.
  ValidateMesh("thumbnail of " + name, thumb, nullptr);
  gltf_.SetMesh(node, gltf_.AddMesh("Thumb" + name, thumb, gltf_.Material(material, {})));
}

void DressModelTree::AddDressThumbs(int thumbs) {
  for (const auto& [holderName, parts] : {std::pair{"DressTops", &model_.tops}, std::pair{"DressBottoms", &model_.bottoms},
                                         std::pair{"DressBelts", &model_.belts}}) {
    const int holder = gltf_.AddNode(holderName, thumbs);
    for (const DressPart& part : *parts) {
      // Only the outer triangles are handed over for the card, unlike accessories, which pass
      // their full count.
      AddThumb(holder, part.name, part.mesh, part.outerTriangleCount, part.material, true, kDressThumbSize);
    }
  }
  const int sleeves = gltf_.AddNode("DressSleeves", thumbs);
  for (const DressPart& sleeve : model_.sleeves) {
    // One card stands for a pair, made from the left sleeve: Puff_L gives a card named "Puff".
    if (sleeve.holder != "DressLeftSleeves") continue;
    AddThumb(sleeves, ThumbName(sleeve.name), sleeve.mesh, sleeve.outerTriangleCount, sleeve.material, true, kDressThumbSize);
  }
}

void DressModelTree::AddAccessories(int templates, int thumbs) {
  const MaterialLook gem{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.05f};
  for (const auto* list : {&model_.ribbons, &model_.rhinestones}) {
    for (const Accessory& accessory : *list) {
      const std::string material = accessory.isRhinestone ? "Rhinestone" : "Ribbon";
      // Rhinestones get the gem look, while ribbons keep the default one.
      const int materialIndex = gltf_.Material(material, accessory.isRhinestone ? gem : MaterialLook{});
      const int holder = gltf_.AddNode(accessory.name, templates);
      gltf_.SetMesh(gltf_.AddNode("Model", holder), gltf_.AddMesh(accessory.name, accessory.mesh, materialIndex));
      // Accessories are built facing -z, hence false here where dress parts pass true.
      AddThumb(thumbs, accessory.name, accessory.mesh, accessory.mesh.TriangleCount(), material, false, kAccessoryThumbSize);
    }
  }
}

}  // namespace assetgen

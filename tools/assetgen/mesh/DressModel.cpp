#include "mesh/DressModel.h"

#include <map>

#include "common/Png.h"
#include "mesh/BodyEnvelopes.h"
#include "mesh/DressBelts.h"
#include "mesh/DressBottoms.h"
#include "mesh/DressSleeves.h"
#include "mesh/DressTops.h"
#include "mesh/GltfBuilder.h"
#include "mesh/MeshValidation.h"
#include "mesh/ParallelTasks.h"
#include "mesh/Rhinestones.h"
#include "mesh/RibbonShapes.h"
#include "mesh/Thumbnail.h"

namespace assetgen {

namespace {

constexpr int kPartMapSize = 512;
constexpr int kRibbonMapSize = 256;
constexpr float kDressThumbSize = 1.0f;
constexpr float kAccessoryThumbSize = 0.8f;

DistanceField BodyField(const Mannequin& mannequin) {
  return [&mannequin](const glm::vec3& p) { return mannequin.Distance(p); };
}

// Sleeve thumbnails are named after the style, the part of the name before "_".
std::string ThumbName(const std::string& partName) { return partName.substr(0, partName.find('_')); }

class ModelTree {
 public:
  ModelTree(const DressModel& model, const Mannequin& mannequin) : model_(model), mannequin_(mannequin) {}

  GltfBuilder Build() {
    const int root = gltf_.AddNode("Model", -1);
    const int rotationHolder = gltf_.AddNode("RotationHolder", root);
    const int bodyNode = gltf_.AddNode("Mannequin", rotationHolder);
    AddSkeleton(gltf_.AddNode("Armature", rotationHolder));
    gltf_.SetMesh(bodyNode, gltf_.AddMesh("Mannequin", model_.body, gltf_.Material("Mannequin", {{0.93f, 0.9f, 0.87f, 1.0f}, 0.0f, 0.55f})), skin_);
    AddDress(gltf_.AddNode("Dress", rotationHolder));
    AddDressThumbs(gltf_.AddNode("ThumbDress", root));
    AddAccessories(gltf_.AddNode("Decorations", root), gltf_.AddNode("ThumbDecorations", root));
    return std::move(gltf_);
  }

 private:
  void AddSkeleton(int armature) {
    const auto& joints = mannequin_.Bones().Joints();
    std::vector<int> nodes;
    std::vector<glm::vec3> positions;
    for (const Joint& joint : joints) {
      const int parent = joint.parent < 0 ? armature : nodes[joint.parent];
      const glm::vec3 parentPosition = joint.parent < 0 ? glm::vec3(0.0f) : joints[joint.parent].position;
      nodes.push_back(gltf_.AddNode(joint.name, parent, joint.position - parentPosition));
      positions.push_back(joint.position);
    }
    skin_ = gltf_.AddSkin("MannequinSkin", nodes, positions);
  }

  void AddParts(int holder, const std::vector<DressPart>& parts, const std::string& holderName) {
    for (const DressPart& part : parts) {
      if (part.holder != holderName) continue;
      const int node = gltf_.AddNode(part.name, holder);
      gltf_.SetMesh(node, gltf_.AddMesh(part.name, part.mesh, gltf_.Material(part.material, {})), skin_);
    }
  }

  void AddDress(int dress) {
    AddParts(gltf_.AddNode("DressTops", dress), model_.tops, "DressTops");
    AddParts(gltf_.AddNode("DressBottoms", dress), model_.bottoms, "DressBottoms");
    AddParts(gltf_.AddNode("DressBelts", dress), model_.belts, "DressBelts");
    const int sleeves = gltf_.AddNode("DressSleeves", dress);
    AddParts(gltf_.AddNode("DressLeftSleeves", sleeves), model_.sleeves, "DressLeftSleeves");
    AddParts(gltf_.AddNode("DressRightSleeves", sleeves), model_.sleeves, "DressRightSleeves");
  }

  void AddThumb(int holder, const std::string& name, const Mesh& mesh, std::size_t triangleCount, const std::string& material,
                bool frontFacesPlusZ, float size) {
    const int node = gltf_.AddNode(name, holder);
    const Mesh thumb = CardThumbnail(mesh, triangleCount, frontFacesPlusZ, size);
    ValidateMesh("thumbnail of " + name, thumb, nullptr);
    gltf_.SetMesh(node, gltf_.AddMesh("Thumb" + name, thumb, gltf_.Material(material, {})));
  }

  void AddDressThumbs(int thumbs) {
    for (const auto& [holderName, parts] : {std::pair{"DressTops", &model_.tops}, std::pair{"DressBottoms", &model_.bottoms},
                                           std::pair{"DressBelts", &model_.belts}}) {
      const int holder = gltf_.AddNode(holderName, thumbs);
      for (const DressPart& part : *parts) AddThumb(holder, part.name, part.mesh, part.outerTriangleCount, part.material, true, kDressThumbSize);
    }
    const int sleeves = gltf_.AddNode("DressSleeves", thumbs);
    for (const DressPart& sleeve : model_.sleeves) {
      if (sleeve.holder == "DressLeftSleeves") AddThumb(sleeves, ThumbName(sleeve.name), sleeve.mesh, sleeve.outerTriangleCount, sleeve.material, true,
                 kDressThumbSize);
    }
  }

  void AddAccessories(int templates, int thumbs) {
    const MaterialLook gem{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 0.05f};
    for (const auto* list : {&model_.ribbons, &model_.rhinestones}) {
      for (const Accessory& accessory : *list) {
        const std::string material = accessory.isRhinestone ? "Rhinestone" : "Ribbon";
        const int materialIndex = gltf_.Material(material, accessory.isRhinestone ? gem : MaterialLook{});
        const int holder = gltf_.AddNode(accessory.name, templates);
        gltf_.SetMesh(gltf_.AddNode("Model", holder), gltf_.AddMesh(accessory.name, accessory.mesh, materialIndex));
        AddThumb(thumbs, accessory.name, accessory.mesh, accessory.mesh.TriangleCount(), material, false, kAccessoryThumbSize);
      }
    }
  }

  const DressModel& model_;
  const Mannequin& mannequin_;
  GltfBuilder gltf_;
  int skin_ = -1;
};

void WritePartMaps(const DressPart& part, const Mannequin& mannequin, const Output& output) {
  WritePng(output.File("Textures/NormalMaps/" + part.mapName + ".png"), NormalMapFromHeight(part.relief, part.uvPerMetre, kPartMapSize));
  const DistanceField body = BodyField(mannequin);
  const std::vector<float> occlusion = VertexOcclusion(part.mesh, part.outerTriangleCount, &body);
  WritePng(output.File("Textures/AmbientOcclusion/" + part.mapName + ".png"),
           AmbientOcclusionMap(part.mesh, occlusion, part.outerTriangleCount, kPartMapSize));
}

void WriteRibbonMaps(const Accessory& ribbon, const Output& output) {
  WritePng(output.File("Textures/NormalMaps/" + ribbon.name + ".png"), NormalMapFromHeight(ribbon.relief, ribbon.uvPerMetre, kRibbonMapSize));
  const std::vector<float> occlusion = VertexOcclusion(ribbon.mesh, ribbon.mesh.TriangleCount(), nullptr);
  WritePng(output.File("Textures/AmbientOcclusion/" + ribbon.name + ".png"),
           AmbientOcclusionMap(ribbon.mesh, occlusion, ribbon.mesh.TriangleCount(), kRibbonMapSize));
}

}  // namespace

DressModel BuildDressModel(const Mannequin& mannequin) {
  DressModel model;
  const BodyEnvelopes envelopes(mannequin);
  RunInParallel({
      [&] { model.body = mannequin.BuildMesh(); },
      [&] { model.tops = BuildDressTops(envelopes); },
      [&] { model.bottoms = BuildDressBottoms(envelopes); },
      [&] { model.belts = BuildDressBelts(envelopes); },
      [&] { model.sleeves = BuildDressSleeves(envelopes); },
      [&] {
        model.ribbons = BuildRibbons();
        model.rhinestones = BuildRhinestones();
      },
  });
  const DistanceField body = BodyField(mannequin);
  ValidateMesh("Mannequin", model.body, nullptr);
  for (const auto* parts : {&model.tops, &model.bottoms, &model.belts, &model.sleeves}) {
    for (const DressPart& part : *parts) ValidateMesh(part.name, part.mesh, &body);
  }
  for (const auto* list : {&model.ribbons, &model.rhinestones}) {
    for (const Accessory& accessory : *list) ValidateMesh(accessory.name, accessory.mesh, nullptr);
  }
  return model;
}

void WriteDressModel(const DressModel& model, const Mannequin& mannequin, const Output& output) {
  std::vector<std::function<void()>> tasks;
  tasks.push_back([&] { ModelTree(model, mannequin).Build().Write(output.File("Models/Dress.gltf")); });
  std::map<std::string, const DressPart*> byMap;  // a pair of sleeves shares one set of maps
  for (const auto* parts : {&model.tops, &model.bottoms, &model.belts, &model.sleeves}) {
    for (const DressPart& part : *parts) byMap.emplace(part.mapName, &part);
  }
  for (const auto& [name, part] : byMap) tasks.push_back([&, part = part] { WritePartMaps(*part, mannequin, output); });
  for (const Accessory& ribbon : model.ribbons) tasks.push_back([&] { WriteRibbonMaps(ribbon, output); });
  RunInParallel(tasks);
}

namespace {

void GenerateDressModel(const Output& output) {
  const Mannequin mannequin;
  WriteDressModel(BuildDressModel(mannequin), mannequin, output);
}

ASSETGEN_GENERATOR("Models/Dress", GenerateDressModel);

}  // namespace

}  // namespace assetgen

/*
 * Builds the body, dress parts and accessories in parallel, validates them one after another, then
 * writes the glTF file and the baked maps in a second parallel round. Tasks share the mannequin,
 * envelopes and model by reference, so these have to outlive both rounds. Nothing is written until
 * validation has passed, because the model is only returned after it.
 */
#include "mesh/DressModel.h"

#include <map>

#include "common/Png.h"
#include "mesh/BodyEnvelopes.h"
#include "mesh/DressBelts.h"
#include "mesh/DressBottoms.h"
#include "mesh/DressModelTree.h"
#include "mesh/DressSleeves.h"
#include "mesh/DressTops.h"
#include "mesh/MeshValidation.h"
#include "mesh/ParallelTasks.h"
#include "mesh/Rhinestones.h"
#include "mesh/RibbonShapes.h"

namespace assetgen {

namespace {

constexpr int kPartMapSize = 512;
constexpr int kRibbonMapSize = 256;

DistanceField BodyField(const Mannequin& mannequin) {
  // Holds a reference, not a copy: the field must not be used after the mannequin is destroyed.
  return [&mannequin](const glm::vec3& p) { return mannequin.Distance(p); };
}

void WritePartMaps(const DressPart& part, const Mannequin& mannequin, const Output& output) {
  WritePng(output.File("Textures/NormalMaps/" + part.mapName + ".png"), NormalMapFromHeight(part.relief, part.uvPerMetre, kPartMapSize));
  const DistanceField body = BodyField(mannequin);
  // A dress part is baked with the body as an occluder, so skin close behind the cloth counts.
  // Ribbons pass null below, being templates with no place on the body yet.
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
  // Each task fills different members of the model and only reads the envelopes, so no locking is
  // needed. Keep it so when adding one.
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
  // The body and the accessories are checked without a body field; only dress parts are checked
  // against the mannequin.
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
  tasks.push_back([&] { DressModelTree(model, mannequin).Build().Write(output.File("Models/Dress.gltf")); });
  std::map<std::string, const DressPart*> byMap;  // a pair of sleeves shares one set of maps
  for (const auto* parts : {&model.tops, &model.bottoms, &model.belts, &model.sleeves}) {
    // The first part to claim a map name keeps it. Left sleeves precede right ones, so
    // "SleevePuff" is baked from Puff_L and Puff_R is skipped, which also stops two tasks writing
    // the same file.
    for (const DressPart& part : *parts) byMap.emplace(part.mapName, &part);
  }
  // The pointer is copied into the task because a structured binding cannot be captured by
  // reference in C++17.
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

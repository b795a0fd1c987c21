/*
 * Turns a model's meshes and materials into engine ones. Build joins the primitives of a mesh into
 * shared vertex streams with one sub-mesh each, and MaterialsOf returns materials in the same
 * primitive order, so slot i belongs to sub-mesh i. Meshes are cached per mesh and skin, while
 * materials are made anew on every call. Texture names are resolved against the model's folder and
 * loaded through the resources.
 */
#include "platform/render/ModelMeshBuilder.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/ModelAsset.h"
#include "platform/storage/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kShader = "StandardSpecular";
constexpr std::string_view kTwoSidedShader = "StandardSpecularCullOff";
// A dielectric's reflectance at normal incidence (about 4 %), as an sRGB grey.
constexpr Color kDielectricSpecular{0.22f, 0.22f, 0.22f, 1};

// Keeps a joined stream as long as the positions: after a primitive of 4 vertices with normals,
// one of 3 without adds three times `missing`, making 7. A part of the wrong length is replaced as
// a whole.
template <class T>
void Append(std::vector<T>& all, const std::vector<T>& part, std::size_t vertexCount, const T& missing) {
  if (part.size() == vertexCount) all.insert(all.end(), part.begin(), part.end());
  else all.insert(all.end(), vertexCount, missing);
}

// glTF counts v down the picture and the engine up, so 0.25 becomes 0.75.
std::vector<Vector2> FlippedV(const std::vector<Vector2>& uv) {
  std::vector<Vector2> flipped(uv);
  for (Vector2& t : flipped) t.y = 1.0f - t.y;
  return flipped;
}

// Without matching joints and weights the vertices keep the BoneWeight default, full weight on
// bone 0, so a primitive without skin data moves with that bone in a skinned mesh.
std::vector<BoneWeight> BoneWeightsOf(const ModelPrimitive& primitive) {
  std::vector<BoneWeight> weights(primitive.positions.size());
  if (primitive.joints.size() != weights.size() || primitive.weights.size() != weights.size()) return weights;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    weights[i].bones = primitive.joints[i];
    for (int k = 0; k < 4; ++k) weights[i].weights[std::size_t(k)] = primitive.weights[i][k];
  }
  return weights;
}

/// The resource path of a texture the model names by file: beside the model, without extension.
std::string TexturePath(const std::string& folder, const std::string& uri) {
  // Only the last dot counts: "dress.main.png" in folder "Models" becomes "Models/dress.main".
  const std::size_t dot = uri.rfind('.');
  const std::string stem = dot == std::string::npos ? uri : uri.substr(0, dot);
  return folder.empty() ? stem : folder + "/" + stem;
}

}  // namespace

ModelMeshBuilder::ModelMeshBuilder(const ModelAsset& model, Resources& resources, std::string folder)
    : model_(model), resources_(resources), folder_(std::move(folder)) {}

// The skin is part of the key because the bind poses are stored in the mesh: the same geometry
// under two skins needs two meshes.
std::shared_ptr<Mesh> ModelMeshBuilder::MeshOf(int mesh, int skin) {
  // The lookup inserts an empty slot when the pair is new, and the reference lets the next line
  // fill it in place.
  std::shared_ptr<Mesh>& built = meshes_[{mesh, skin}];
  if (!built) built = Build(mesh, skin);
  return built;
}

// An index outside the model's meshes or skins makes at() throw.
std::shared_ptr<Mesh> ModelMeshBuilder::Build(int meshIndex, int skin) const {
  const ModelMesh& source = model_.meshes.at(std::size_t(meshIndex));
  std::vector<Vector3> positions, normals;
  std::vector<Vector4> tangents;
  std::vector<Vector2> uv, uv2;
  std::vector<Color> colors;
  std::vector<BoneWeight> weights;
  std::vector<std::vector<std::uint32_t>> subMeshes;
  bool hasNormals = false, hasTangents = false, hasUv2 = false, hasColors = false, skinned = false;
  for (const ModelPrimitive& primitive : source.primitives) {
    const std::size_t count = primitive.positions.size();
    // Must be read before the positions are appended: it is the number of vertices already there,
    // and so the place of this primitive's first vertex.
    const auto first = std::uint32_t(positions.size());
    positions.insert(positions.end(), primitive.positions.begin(), primitive.positions.end());
    Append(normals, primitive.normals, count, Vector3(0, 1, 0));
    Append(tangents, primitive.tangents, count, Vector4(1, 0, 0, 1));
    Append(uv, FlippedV(primitive.uv0), count, Vector2(0));
    Append(uv2, FlippedV(primitive.uv1), count, Vector2(0));
    Append(colors, primitive.colors, count, Color(1));
    const std::vector<BoneWeight> primitiveWeights = BoneWeightsOf(primitive);
    weights.insert(weights.end(), primitiveWeights.begin(), primitiveWeights.end());
    // One primitive with the stream is enough to keep it for the whole mesh; the others then hold
    // the filler values.
    hasNormals |= !primitive.normals.empty();
    hasTangents |= !primitive.tangents.empty();
    hasUv2 |= !primitive.uv1.empty();
    hasColors |= !primitive.colors.empty();
    skinned |= !primitive.joints.empty();
    std::vector<std::uint32_t>& triangles = subMeshes.emplace_back(primitive.indices);
    // Indices count from the primitive's own first vertex: after a primitive of 4 vertices, index
    // 0 of the next becomes 4.
    for (std::uint32_t& index : triangles) index += first;
  }
  auto mesh = std::make_shared<Mesh>(source.name);
  mesh->SetVertices(std::move(positions));
  mesh->SetUV(std::move(uv));
  if (hasNormals) mesh->SetNormals(std::move(normals));
  if (hasTangents) mesh->SetTangents(std::move(tangents));
  if (hasUv2) mesh->SetUV2(std::move(uv2));
  if (hasColors) mesh->SetColors(std::move(colors));
  for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), s);
  // Has to follow SetTriangles, because the normals are computed from the index lists.
  if (!hasNormals) mesh->RecalculateNormals();
  // A mesh built for a node without a skin gets no weights or bind poses, even if its primitives
  // carry joints.
  if (skinned && skin >= 0) {
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(model_.skins.at(std::size_t(skin)).inverseBindMatrices);
  }
  return mesh;
}

// Primitives that share a glTF material still get separate objects, so changing one slot leaves
// the others as they are.
std::vector<std::shared_ptr<Material>> ModelMeshBuilder::MaterialsOf(int meshIndex) {
  std::vector<std::shared_ptr<Material>> materials;
  for (const ModelPrimitive& primitive : model_.meshes.at(std::size_t(meshIndex)).primitives) {
    // A primitive without a valid material index gets one made from ModelMaterial's defaults, so
    // that the slots stay aligned with the sub-meshes.
    const bool known = primitive.material >= 0 && std::size_t(primitive.material) < model_.materials.size();
    materials.push_back(MakeMaterial(known ? model_.materials[std::size_t(primitive.material)] : ModelMaterial{}));
  }
  return materials;
}

std::shared_ptr<Material> ModelMeshBuilder::MakeMaterial(const ModelMaterial& source) const {
  auto material = std::make_shared<Material>(std::string(source.doubleSided ? kTwoSidedShader : kShader));
  material->SetName(source.name);
  material->SetColor(Material::kColor, source.baseColorFactor);
  material->SetColor("_SpecColor", kDielectricSpecular);
  // Glossiness is the opposite of roughness: a roughness of 0.3 gives 0.7.
  material->SetFloat("_Glossiness", 1.0f - source.roughnessFactor);
  material->SetFloat("_OcclusionStrength", 1.0f);
  material->SetFloat("_BumpScale", 1.0f);
  const auto setTexture = [&](std::string_view property, const std::string& uri) {
    // With an empty name the property is not set at all.
    if (!uri.empty()) material->SetTexture(property, resources_.Load<Texture2D>(TexturePath(folder_, uri)));
  };
  setTexture(Material::kMainTex, source.baseColorTexture);
  setTexture("_BumpMap", source.normalTexture);
  setTexture("_OcclusionMap", source.occlusionTexture);
  if (!source.normalTexture.empty()) material->EnableKeyword("_NORMALMAP");
  return material;
}

}  // namespace engine

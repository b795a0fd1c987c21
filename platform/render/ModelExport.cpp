/*
 * Collects drawn renderers into one glTF model and its pictures. Add walks a renderer's
 * sub-meshes; for each one AddMaterial exports the material and returns a Look, which tells
 * MakePrimitive the vertex streams to write and how to tile them. AddImage encodes each texture
 * once and remembers its name by texture id. A picture that fails to encode does not stop the
 * collecting: the message is kept, and EncodeGlb then returns no bytes.
 */
#include "platform/render/ModelExport.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/ColorSpace.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/GltfCoordinates.h"
#include "platform/storage/Png.h"

namespace engine {
namespace {

constexpr std::string_view kBumpMap = "_BumpMap";
constexpr std::string_view kBumpScale = "_BumpScale";
constexpr std::string_view kOcclusionMap = "_OcclusionMap";
constexpr std::string_view kOcclusionStrength = "_OcclusionStrength";
constexpr std::string_view kGlossiness = "_Glossiness";
constexpr std::string_view kGemColor = "_BaseColor";
constexpr std::string_view kGemShader = "Rhinestone";
constexpr std::string_view kTwoSidedSuffix = "CullOff";

Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
  const float length = glm::length(v);
  return length > 1e-20f ? v / length : fallback;
}

// Our texture coordinates have v up the picture, glTF's v down it.
Vector2 ToGltfUv(const Vector2& uv, const Vector2& scale, const Vector2& offset) {
  // Tiling comes before the flip, since scale and offset are meant for v pointing up: uv (0.25,
  // 0.25) with scale 2 and offset 0.5 becomes (1, 1), then (1, 0).
  const Vector2 tiled = uv * scale + offset;
  return {tiled.x, 1.0f - tiled.y};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Without a slash, npos + 1 wraps to 0 and the whole string is returned.
std::string LastPathPart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

// Every primitive carries the vertex streams of the whole mesh, so the sub-mesh's indices can be
// used without renumbering. An optional stream is written only when it has one entry per vertex,
// because glTF wants all attributes of a primitive to be equally long.
ModelPrimitive ModelExport::MakePrimitive(const Mesh& mesh, std::size_t subMesh, const Matrix4x4& toModel,
                                          const Look& look) {
  const std::size_t count = mesh.vertices().size();
  const glm::mat3 linear(toModel);
  const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
  // A mirroring map turns the triangles inside out unless their winding turns with it.
  const bool mirrored = glm::determinant(linear) < 0;
  ModelPrimitive primitive;
  primitive.material = look.material;
  for (const Vector3& vertex : mesh.vertices()) primitive.positions.push_back(MultiplyPoint(toModel, vertex));
  if (mesh.normals().size() == count) {
    for (const Vector3& normal : mesh.normals()) primitive.normals.push_back(UnitOr(normalMatrix * normal, vec3::up));
  }
  if (look.normalMapped && mesh.tangents().size() == count) {
    for (const Vector4& tangent : mesh.tangents()) {
      // Mirroring reverses the cross product of normal and tangent, so the sign has to turn with
      // it: w = -1 under a mirroring map is written as +1. A w of 0 counts as positive, as glTF
      // allows only 1 and -1.
      const float handedness = (tangent.w < 0 ? -1.0f : 1.0f) * (mirrored ? -1.0f : 1.0f);
      primitive.tangents.emplace_back(UnitOr(linear * Vector3(tangent), vec3::right), handedness);
    }
  }
  if (look.textured && mesh.uv().size() == count) {
    for (const Vector2& uv : mesh.uv()) {
      primitive.uv0.push_back(ToGltfUv(uv, look.scale, look.offset));
      if (look.mapsReadSetOne) primitive.uv1.push_back(ToGltfUv(uv, {1, 1}, {0, 0}));
    }
  }
  primitive.indices = mesh.GetTriangles(subMesh);
  if (mirrored) FlipTriangleWinding(primitive.indices);
  return primitive;
}

void ModelExport::Add(const std::string& name, const Renderer& renderer) {
  const std::shared_ptr<const Mesh> mesh = renderer.drawnMesh();
  if (!mesh || mesh->vertices().empty()) return;
  // Goes from the drawn mesh's space through the world into the model's.
  const Matrix4x4 place = worldToModel_ * renderer.drawMatrix();
  // A posed skinned shape is only right as it stands: it goes in as fixed geometry.
  const bool bake = dynamic_cast<const SkinnedMeshRenderer*>(&renderer) != nullptr;
  ModelMesh exported;
  exported.name = name;
  const auto& materials = renderer.sharedMaterials();
  for (std::size_t subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh) {
    // An empty sub-mesh is skipped, but the ones after it keep their own slot number and so their
    // own material.
    if (mesh->GetTriangles(subMesh).empty()) continue;
    // A sub-mesh beyond the material list is exported with a null material, which AddMaterial
    // turns into a plain one.
    const Material* material = subMesh < materials.size() ? materials[subMesh].get() : nullptr;
    const Look look = AddMaterial(material, name);
    exported.primitives.push_back(MakePrimitive(*mesh, subMesh, bake ? place : Matrix4x4(1), look));
  }
  // Nothing has to be undone here: AddMaterial runs only for a sub-mesh that also yields a
  // primitive, so no material was added either.
  if (exported.primitives.empty()) return;
  ModelNode node;
  node.name = name;
  // The indices of the mesh and the node are the sizes before the push, so each must be read
  // before its own push_back.
  node.mesh = int(model_.meshes.size());
  // A baked mesh already has `place` in its vertices; putting it on the node as well would apply
  // it twice.
  if (!bake) DecomposeTrs(place, node);
  model_.meshes.push_back(std::move(exported));
  model_.rootNodes.push_back(int(model_.nodes.size()));
  model_.nodes.push_back(std::move(node));
}

ModelExport::Look ModelExport::AddMaterial(const Material* material, const std::string& fallbackName) {
  Look look;
  look.material = int(model_.materials.size());
  // This reference stays valid only while nothing else is appended to model_.materials, and
  // AddImage does not touch that list.
  ModelMaterial& exported = model_.materials.emplace_back();
  exported.name = material && !material->name().empty() ? material->name() : fallbackName;
  exported.metallicFactor = 0;
  if (!material) return look;
  const bool gem = material->shaderName() == kGemShader;
  // The gem shader keeps its colour under another property than the other materials.
  exported.baseColorFactor = SrgbToLinear(material->GetColor(gem ? kGemColor : Material::kColor));
  // The lit surfaces' own rule (StandardSurface.glsl): woven fabric never shines like glass.
  exported.roughnessFactor = std::clamp(1.0f - 0.7f * material->GetFloat(kGlossiness), 0.25f, 1.0f);
  exported.doubleSided = EndsWith(material->shaderName(), kTwoSidedSuffix);
  exported.baseColorTexture = AddImage(material->mainTexture(), fallbackName, "BaseColor");
  // Without the keyword a bump map that is set is left out, and with it the tangents.
  if (material->IsKeywordEnabled("_NORMALMAP")) {
    exported.normalTexture = AddImage(material->GetTexture(kBumpMap), fallbackName, "Normal");
    exported.normalScale = material->GetFloat(kBumpScale);
  }
  exported.occlusionTexture = AddImage(material->GetTexture(kOcclusionMap), fallbackName, "Occlusion");
  exported.occlusionStrength = std::clamp(material->GetFloat(kOcclusionStrength), 0.0f, 1.0f);
  // Tiling is taken over only with a base colour picture; otherwise scale and offset stay neutral
  // and no second coordinate set is needed.
  if (!exported.baseColorTexture.empty()) {
    look.scale = material->GetTextureScale(Material::kMainTex);
    look.offset = material->GetTextureOffset(Material::kMainTex);
  }
  const bool tiled = look.scale != Vector2(1, 1) || look.offset != Vector2(0, 0);
  // With a main texture tiled 2 x 2 and a normal map, set 0 holds the tiled coordinates for the
  // base colour and set 1 the untiled ones for the maps. Without tiling both would be equal, so
  // the maps read set 0.
  look.mapsReadSetOne = tiled && (!exported.normalTexture.empty() || !exported.occlusionTexture.empty());
  exported.mapTexCoord = look.mapsReadSetOne ? 1 : 0;
  look.normalMapped = !exported.normalTexture.empty();
  look.textured = look.normalMapped || !exported.baseColorTexture.empty() || !exported.occlusionTexture.empty();
  return look;
}

std::string ModelExport::AddImage(const std::shared_ptr<Texture2D>& texture, const std::string& nodeName,
                                  const char* role) {
  if (!texture || texture->image().empty()) return {};
  // The first use names the picture: a texture met as base colour and later as occlusion map keeps
  // its BaseColor name and is stored once.
  if (const auto known = imageByTexture_.find(texture->id()); known != imageByTexture_.end()) return known->second;
  std::string name = fmt::format("{}_{}", texture->name().empty() ? nodeName : LastPathPart(texture->name()), role);
  const auto taken = [&](const std::string& candidate) {
    return std::any_of(images_.begin(), images_.end(), [&](const ModelImage& image) { return image.name == candidate; });
  };
  // Different textures can share a name, and the model refers to pictures by name. With two
  // pictures stored, the third gets "-3".
  if (taken(name)) name = fmt::format("{}-{}", name, images_.size() + 1);
  // A texture that keeps its pixels on the GPU only is read back once, for its one picture.
  const Image read = texture->pixelsDropped() && droppedPixels_ ? droppedPixels_(texture) : Image();
  std::string error;
  std::vector<std::uint8_t> png = EncodePng(texture->pixelsDropped() ? read : texture->image(), PngChannels::Rgb, &error);
  if (png.empty()) {
    // The failed texture is not remembered, so its next use tries again; a later failure replaces
    // the message.
    imageError_ = fmt::format("the picture {} was not encoded: {}", name, error);
    return {};
  }
  images_.push_back({name, std::move(png)});
  imageByTexture_.emplace(texture->id(), name);
  return name;
}

std::vector<std::uint8_t> ModelExport::EncodeGlb(std::string* error) const {
  if (!imageError_.empty()) {
    if (error) *error = imageError_;
    return {};
  }
  return engine::EncodeGlb(model_, images_, error);
}

}  // namespace engine

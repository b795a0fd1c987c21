/*
 * Turns a ModelAsset and its named pictures into the bytes of a GLB. EncodeGlb makes one builder,
 * lets Build fill a tinygltf model, and hands that model to the library to serialise. Vertices,
 * indices and pictures all pass through AddView into one shared buffer, and the other methods
 * refer to them by the index it returns. Nodes, meshes and materials keep their order, so the
 * indices stored in the source model are written unchanged. A failure records a message and
 * returns false up the chain, and the half-built model is dropped.
 */
#include "platform/storage/GltfModelWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "platform/storage/GltfCoordinates.h"

namespace engine {
namespace {

/// Builds the tinygltf model: every array goes into buffer 0 at a 4-byte boundary.
class GlbBuilder {
 public:
  explicit GlbBuilder(const std::vector<ModelImage>& images) : images_(images) {}

  bool Build(const ModelAsset& model);
  const tinygltf::Model& gltf() const { return gltf_; }
  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can record the message and leave in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  int AddView(const void* data, std::size_t bytes, int target);
  template <int N>
  int AddVectors(const std::vector<glm::vec<N, float>>& values, bool bounds);
  int AddIndices(const std::vector<std::uint32_t>& indices);
  void AddNode(const ModelNode& node);
  bool AddPrimitive(const ModelPrimitive& source, tinygltf::Primitive& primitive);
  bool AddMaterial(const ModelMaterial& source);
  bool SetTexture(const std::string& name, int& index);

  // Held by reference, so the caller's vector must outlive the builder.
  const std::vector<ModelImage>& images_;
  // Texture index by image name: slots that name the same picture share one texture and one copy
  // of its bytes.
  std::map<std::string, int, std::less<>> textureByName_;
  tinygltf::Model gltf_;
  std::string error_;
};

// Appends the bytes to the buffer and returns the index of their view. Build must have created the
// buffer before the first call. A target of 0 is for data that is neither vertices nor indices,
// such as a picture.
int GlbBuilder::AddView(const void* data, std::size_t bytes, int target) {
  std::vector<unsigned char>& buffer = gltf_.buffers.front().data;
  // The padding goes in before the view starts, so it belongs to no view: a buffer of 13 bytes
  // grows to (13 + 3) / 4 * 4 = 16, and one of 16 stays at 16.
  buffer.resize((buffer.size() + 3) / 4 * 4, 0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = bytes;
  view.target = target;
  buffer.resize(buffer.size() + bytes);
  // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
  if (bytes > 0) std::memcpy(buffer.data() + view.byteOffset, data, bytes);
  gltf_.bufferViews.push_back(view);
  return int(gltf_.bufferViews.size() - 1);
}

// Writes the vectors tightly packed, as one accessor over a view of its own, and returns the
// accessor's index. N picks the glTF type.
template <int N>
int GlbBuilder::AddVectors(const std::vector<glm::vec<N, float>>& values, bool bounds) {
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(values.data(), values.size() * sizeof(values.front()), TINYGLTF_TARGET_ARRAY_BUFFER);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.count = values.size();
  accessor.type = N == 2 ? TINYGLTF_TYPE_VEC2 : N == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4;
  if (bounds && !values.empty()) {  // the format asks for the bounds of positions
    // The bounds are taken per component, so the corners need not be vertices: (0, 0, 0) and (2,
    // -1, 5) give the low corner (0, -1, 0) and the high corner (2, 0, 5).
    glm::vec<N, float> low = values.front(), high = values.front();
    for (const auto& value : values) {
      low = glm::min(low, value);
      high = glm::max(high, value);
    }
    for (int c = 0; c < N; ++c) {
      accessor.minValues.push_back(low[c]);
      accessor.maxValues.push_back(high[c]);
    }
  }
  gltf_.accessors.push_back(accessor);
  return int(gltf_.accessors.size() - 1);
}

// Indices go out as 32-bit whatever the vertex count, so no narrowing can cut them off.
int GlbBuilder::AddIndices(const std::vector<std::uint32_t>& indices) {
  tinygltf::Accessor accessor;
  accessor.bufferView =
      AddView(indices.data(), indices.size() * sizeof(std::uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  accessor.count = indices.size();
  accessor.type = TINYGLTF_TYPE_SCALAR;
  gltf_.accessors.push_back(accessor);
  return int(gltf_.accessors.size() - 1);
}

void GlbBuilder::AddNode(const ModelNode& source) {
  tinygltf::Node& node = gltf_.nodes.emplace_back();
  node.name = source.name;
  node.mesh = source.mesh;
  node.children = source.children;
  // A position, rotation or scale equal to the glTF default is left out; a reader fills in zero,
  // identity and one.
  if (source.position != Vector3(0)) {
    const Vector3 position = ToGltf(source.position);
    node.translation = {position.x, position.y, position.z};
  }
  if (!Equal(source.rotation, kIdentity)) {
    // glTF asks for unit quaternions in x, y, z, w order, so a drifted length is corrected here.
    const Quaternion rotation = glm::normalize(ToGltf(source.rotation));
    node.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  }
  if (source.scale != Vector3(1)) node.scale = {source.scale.x, source.scale.y, source.scale.z};
}

// Checks the whole primitive before its first byte goes into the buffer, then converts copies,
// which leaves the source asset untouched.
bool GlbBuilder::AddPrimitive(const ModelPrimitive& source, tinygltf::Primitive& primitive) {
  const std::size_t count = source.positions.size();
  // A stream may be absent but not partial: with 3 positions it may hold 0 or 3 entries, while 2
  // is refused.
  const auto fits = [count](std::size_t size) { return size == 0 || size == count; };
  if (count == 0 || !fits(source.normals.size()) || !fits(source.tangents.size()) || !fits(source.uv0.size()) ||
      !fits(source.uv1.size())) {
    return Fail("a primitive has no positions or a stream of another length");
  }
  // With 3 vertices the indices 0, 1, 2 pass; an index of 3 fails, and so does a list of 4
  // indices.
  const bool indicesValid = source.indices.size() % 3 == 0 &&
                            std::all_of(source.indices.begin(), source.indices.end(),
                                        [count](std::uint32_t index) { return index < count; });
  if (!indicesValid) return Fail("a primitive's indices are not triangles of its vertices");
  std::vector<Vector3> positions(source.positions), normals(source.normals);
  for (Vector3& position : positions) position = ToGltf(position);
  for (Vector3& normal : normals) normal = ToGltf(normal);
  std::vector<Vector4> tangents(source.tangents);
  for (Vector4& tangent : tangents) tangent = TangentToGltf(tangent);
  std::vector<std::uint32_t> indices(source.indices);
  // The asset is left-handed and glTF is right-handed. The change of handedness turns each
  // triangle around, so its winding is reversed to keep the front face in front.
  FlipTriangleWinding(indices);

  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  // The positions are converted by now, so the bounds describe the values that are written.
  primitive.attributes["POSITION"] = AddVectors(positions, true);
  if (!normals.empty()) primitive.attributes["NORMAL"] = AddVectors(normals, false);
  if (!tangents.empty()) primitive.attributes["TANGENT"] = AddVectors(tangents, false);
  if (!source.uv0.empty()) primitive.attributes["TEXCOORD_0"] = AddVectors(source.uv0, false);
  if (!source.uv1.empty()) primitive.attributes["TEXCOORD_1"] = AddVectors(source.uv1, false);
  primitive.indices = AddIndices(indices);
  primitive.material = source.material;
  return true;
}

// Points a material slot at the texture for `name`, adding the image and texture on first use. An
// unused slot succeeds and leaves `index` alone, which is -1 (no texture) in a new tinygltf
// material.
bool GlbBuilder::SetTexture(const std::string& name, int& index) {
  if (name.empty()) return true;
  if (const auto known = textureByName_.find(name); known != textureByName_.end()) {
    index = known->second;
    return true;
  }
  // When two images have the same name, the first one is used.
  const auto image = std::find_if(images_.begin(), images_.end(), [&](const ModelImage& i) { return i.name == name; });
  if (image == images_.end()) return Fail(fmt::format("no image \"{}\"", name));
  tinygltf::Image& target = gltf_.images.emplace_back();
  target.name = name;
  target.mimeType = "image/png";
  target.bufferView = AddView(image->png.data(), image->png.size(), 0);
  tinygltf::Texture texture;
  texture.source = int(gltf_.images.size() - 1);
  // Sampler 0 is the one Build adds before it reaches the materials.
  texture.sampler = 0;
  gltf_.textures.push_back(texture);
  index = int(gltf_.textures.size() - 1);
  textureByName_.emplace(name, index);
  return true;
}

bool GlbBuilder::AddMaterial(const ModelMaterial& source) {
  tinygltf::Material& material = gltf_.materials.emplace_back();
  material.name = source.name;
  material.doubleSided = source.doubleSided;
  tinygltf::PbrMetallicRoughness& pbr = material.pbrMetallicRoughness;
  const Color& base = source.baseColorFactor;
  pbr.baseColorFactor = {base.r, base.g, base.b, base.a};
  pbr.metallicFactor = source.metallicFactor;
  pbr.roughnessFactor = source.roughnessFactor;
  material.normalTexture.scale = source.normalScale;
  material.normalTexture.texCoord = source.mapTexCoord;
  material.occlusionTexture.strength = source.occlusionStrength;
  material.occlusionTexture.texCoord = source.mapTexCoord;
  // The chain stops at the first slot whose image is not found, so the error names that one.
  return SetTexture(source.baseColorTexture, pbr.baseColorTexture.index) &&
         SetTexture(source.metallicRoughnessTexture, pbr.metallicRoughnessTexture.index) &&
         SetTexture(source.normalTexture, material.normalTexture.index) &&
         SetTexture(source.occlusionTexture, material.occlusionTexture.index) &&
         SetTexture(source.emissiveTexture, material.emissiveTexture.index);
}

// Meant for one call per builder: a second call would add to the same lists while AddView still
// wrote to the first buffer. On failure gltf() holds a partial model that must not be written.
bool GlbBuilder::Build(const ModelAsset& model) {
  gltf_.asset.version = "2.0";
  gltf_.asset.generator = "Atelier";
  gltf_.buffers.emplace_back();
  tinygltf::Sampler sampler;
  sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
  sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
  gltf_.samplers.push_back(sampler);
  for (const ModelNode& node : model.nodes) AddNode(node);
  for (const ModelMesh& source : model.meshes) {
    tinygltf::Mesh& mesh = gltf_.meshes.emplace_back();
    mesh.name = source.name;
    if (source.primitives.empty()) return Fail(fmt::format("mesh \"{}\" has no primitive", source.name));
    for (const ModelPrimitive& primitive : source.primitives) {
      if (!AddPrimitive(primitive, mesh.primitives.emplace_back())) {
        // The new text is formatted before Fail replaces error_, so the inner reason survives
        // behind the mesh name.
        return Fail(fmt::format("mesh \"{}\": {}", source.name, error_));
      }
    }
  }
  for (const ModelMaterial& material : model.materials) {
    if (!AddMaterial(material)) return Fail(fmt::format("material \"{}\": {}", material.name, error_));
  }
  // Without textures nothing refers to the sampler.
  if (gltf_.textures.empty()) gltf_.samplers.clear();
  // glTF does not allow a buffer of zero bytes, so a model of bare nodes goes out without one.
  if (gltf_.buffers.front().data.empty()) gltf_.buffers.clear();
  gltf_.scenes.emplace_back().nodes = model.rootNodes;
  gltf_.defaultScene = 0;
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeGlb(const ModelAsset& model, const std::vector<ModelImage>& images,
                                    std::string* error) {
  GlbBuilder builder(images);
  // Stays empty on success; the caller's `error` is written only when it is not.
  std::string problem;
  std::ostringstream out;
  try {  // the writer is a library boundary: nothing it throws may reach the game
    if (builder.Build(model)) {
      tinygltf::TinyGLTF writer;
      // The two flags ask for compact JSON and for the binary container.
      if (!writer.WriteGltfSceneToStream(&builder.gltf(), out, false, true)) problem = "the GLB was not written";
    } else {
      problem = builder.error();
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    if (error) *error = problem;
    return {};
  }
  const std::string bytes = out.str();
  return {bytes.begin(), bytes.end()};
}

}  // namespace engine

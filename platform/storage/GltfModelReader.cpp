/*
 * Loads a glTF file, text or binary, into a ModelAsset in our coordinates. ReadGltfModel lets
 * tinygltf parse the file with image decoding switched off, then GltfModelReader::Read copies
 * nodes, meshes, skins and materials in that order. Array order is preserved, so node, mesh, skin
 * and material indices from the file stay valid in the ModelAsset. A failed step leaves its reason
 * in error_, and ReadGltfModel then drops the partly filled model and returns null.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "platform/storage/GltfAccessor.h"
#include "platform/storage/GltfCoordinates.h"
#include "platform/storage/ModelAsset.h"

namespace engine {
namespace {

// Tests the sign before the cast, as a negative index would turn into a huge unsigned one.
template <typename T>
bool InRange(const std::vector<T>& items, int index) {
  return index >= 0 && std::size_t(index) < items.size();
}

/// Elements of `accessor` as vectors of N floats; a missing last component (RGB colours) reads as 1.
template <int N>
std::vector<glm::vec<N, float>> ToVectors(const AccessorValues& accessor) {
  // `components` must not be zero, even for an accessor without values; ReadAttribute sees to that
  // for absent attributes.
  const std::size_t count = accessor.values.size() / std::size_t(accessor.components);
  std::vector<glm::vec<N, float>> vectors(count, glm::vec<N, float>(0.0f));
  for (std::size_t i = 0; i < count; ++i) {
    // Only the last component is preset, so RGB (0.2, 0.4, 0.6) read with N = 4 becomes (0.2, 0.4,
    // 0.6, 1).
    if (accessor.components < N) vectors[i][N - 1] = 1.0f;
    for (int c = 0; c < std::min(N, accessor.components); ++c) {
      vectors[i][c] = static_cast<float>(accessor.values[i * std::size_t(accessor.components) + std::size_t(c)]);
    }
  }
  return vectors;
}

// `values` must point at 16 numbers; both callers check the size first. The matrix is indexed
// column first as well, so the translation in values[12] to values[14] ends up in matrix[3].
Matrix4x4 MatrixFromColumnMajor(const double* values) {
  Matrix4x4 matrix(1.0f);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) matrix[column][row] = static_cast<float>(values[column * 4 + row]);
  }
  return matrix;
}

// Stands in for tinygltf's own image loader. Returning false would make the whole parse fail, so
// it reports success and leaves the image's pixels unfilled.
bool SkipImageDecoding(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                       void*) {
  return true;  // only the image names matter here; the textures are loaded as resources
}

/// Turns a tinygltf model into a ModelAsset, checking every index it follows.
class GltfModelReader {
 public:
  // Keeps a reference, so `source` must outlive the reader.
  explicit GltfModelReader(const tinygltf::Model& source) : source_(source) {}

  // On false, `model` is left partly filled and error() holds the reason.
  bool Read(ModelAsset& model);
  const std::string& error() const { return error_; }

 private:
  // Returns false so that a check can end in `return ok || Fail(...)`.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool ReadNode(const tinygltf::Node& source, ModelNode& node);
  bool CheckHierarchy(const std::vector<ModelNode>& nodes);
  bool ReadRootNodes(const std::vector<ModelNode>& nodes, std::vector<int>& roots);
  bool ReadPrimitive(const tinygltf::Primitive& source, ModelPrimitive& primitive);
  std::optional<AccessorValues> ReadAttribute(const tinygltf::Primitive& source, const std::string& name,
                                              std::size_t vertexCount, int minComponents, int maxComponents);
  bool ReadIndices(const tinygltf::Primitive& source, ModelPrimitive& primitive);
  bool ReadJoints(const tinygltf::Primitive& source, ModelPrimitive& primitive);
  bool ReadSkin(const tinygltf::Skin& source, ModelSkin& skin);
  bool ReadMaterial(const tinygltf::Material& source, ModelMaterial& material);
  bool ReadTextureName(int texture, std::string& name);

  const tinygltf::Model& source_;
  std::string error_;
};

bool GltfModelReader::Read(ModelAsset& model) {
  // Sized up front so that node i of the file is node i of the model, which child, root and joint
  // indices rely on.
  model.nodes.resize(source_.nodes.size());
  for (std::size_t i = 0; i < source_.nodes.size(); ++i) {
    if (!ReadNode(source_.nodes[i], model.nodes[i])) return false;
  }
  // Must follow the loop above, because a child may come later in the list than its parent.
  // CheckHierarchy goes first, as ReadRootNodes indexes by child without testing the range again.
  if (!CheckHierarchy(model.nodes) || !ReadRootNodes(model.nodes, model.rootNodes)) return false;
  for (const tinygltf::Mesh& sourceMesh : source_.meshes) {
    ModelMesh& mesh = model.meshes.emplace_back();
    mesh.name = sourceMesh.name;
    for (const tinygltf::Primitive& primitive : sourceMesh.primitives) {
      if (!ReadPrimitive(primitive, mesh.primitives.emplace_back())) {
        // Puts the mesh name before the reason already in error_, as in: mesh "Body": bad indices.
        return Fail(fmt::format("mesh \"{}\": {}", mesh.name, error_));
      }
    }
  }
  for (const tinygltf::Skin& skin : source_.skins) {
    if (!ReadSkin(skin, model.skins.emplace_back())) return false;
  }
  for (const tinygltf::Material& material : source_.materials) {
    if (!ReadMaterial(material, model.materials.emplace_back())) return false;
  }
  return true;
}

// Fills the node's links and its local transform. Child indices are copied unchecked here;
// CheckHierarchy tests them once the whole list exists.
bool GltfModelReader::ReadNode(const tinygltf::Node& source, ModelNode& node) {
  node.name = source.name;
  node.children = source.children;
  node.mesh = source.mesh;
  node.skin = source.skin;
  // Only -1 means "none"; other negative values fail InRange and are refused.
  if ((node.mesh != -1 && !InRange(source_.meshes, node.mesh)) || (node.skin != -1 && !InRange(source_.skins, node.skin))) {
    return Fail(fmt::format("node \"{}\" names a missing mesh or skin", node.name));
  }
  // A matrix takes precedence over separate translation, rotation and scale. It is mirrored before
  // it is split, so the parts come out in our coordinates.
  if (source.matrix.size() == 16) {
    DecomposeTrs(FromGltf(MatrixFromColumnMajor(source.matrix.data())), node);
    return true;
  }
  // tinygltf leaves these vectors empty when the file omits the property, and the node then keeps
  // its default.
  if (source.translation.size() == 3) {
    node.position = FromGltf(Vector3(source.translation[0], source.translation[1], source.translation[2]));
  }
  if (source.rotation.size() == 4) {
    // glTF orders a rotation x, y, z, w; assigning by name avoids depending on the order of a
    // constructor's arguments.
    Quaternion rotation = kIdentity;
    rotation.x = float(source.rotation[0]);
    rotation.y = float(source.rotation[1]);
    rotation.z = float(source.rotation[2]);
    rotation.w = float(source.rotation[3]);
    node.rotation = FromGltf(rotation);
  }
  if (source.scale.size() == 3) node.scale = Vector3(source.scale[0], source.scale[1], source.scale[2]);
  return true;
}

// A tree: every child index exists, no node has two parents and none is its own ancestor.
bool GltfModelReader::CheckHierarchy(const std::vector<ModelNode>& nodes) {
  // parent[i] is the one node listing i as a child, or -1. A second claim on the same child is
  // refused, even when one node lists it twice.
  std::vector<int> parent(nodes.size(), -1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (int child : nodes[i].children) {
      if (!InRange(nodes, child) || parent[std::size_t(child)] != -1 || child == int(i)) {
        return Fail(fmt::format("node \"{}\" has a bad child {}", nodes[i].name, child));
      }
      parent[std::size_t(child)] = int(i);
    }
  }
  // With at most one parent per node, a walk upwards either ends at -1 or loops. Among n nodes an
  // honest walk takes at most n - 1 steps, so exceeding n proves a cycle: if nodes 0 and 1 are
  // each other's parent, the third step fails.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::size_t steps = 0;
    for (int up = parent[i]; up != -1; up = parent[std::size_t(up)]) {
      if (++steps > nodes.size()) return Fail(fmt::format("node \"{}\" lies on a cycle", nodes[i].name));
    }
  }
  return true;
}

// Uses the default scene if the file names one, else the first scene. A file without scenes gets
// the nodes that are nobody's child as roots, in file order.
bool GltfModelReader::ReadRootNodes(const std::vector<ModelNode>& nodes, std::vector<int>& roots) {
  const int scene = source_.defaultScene >= 0 ? source_.defaultScene : (source_.scenes.empty() ? -1 : 0);
  if (scene < 0) {
    std::vector<bool> isChild(nodes.size(), false);
    for (const ModelNode& node : nodes) {
      for (int child : node.children) isChild[std::size_t(child)] = true;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (!isChild[i]) roots.push_back(int(i));
    }
    return true;
  }
  if (!InRange(source_.scenes, scene)) return Fail(fmt::format("the default scene {} does not exist", scene));
  roots = source_.scenes[std::size_t(scene)].nodes;
  const bool valid = std::all_of(roots.begin(), roots.end(), [&](int root) { return InRange(nodes, root); });
  return valid || Fail("the scene names a missing node");
}

// Tells an absent attribute from a bad one. An absent one gives a result with no values, which
// ToVectors turns into an empty array; its component count is still set, so dividing by it works.
// A bad one gives nullopt with error_ set. A present attribute must have one element per vertex.
std::optional<AccessorValues> GltfModelReader::ReadAttribute(const tinygltf::Primitive& source,
                                                             const std::string& name, std::size_t vertexCount,
                                                             int minComponents, int maxComponents) {
  const auto found = source.attributes.find(name);
  if (found == source.attributes.end()) return AccessorValues{maxComponents, {}};
  auto accessor = ReadAccessor(source_, found->second, error_);
  if (!accessor) return std::nullopt;
  const std::size_t count = accessor->values.size() / std::size_t(accessor->components);
  if (accessor->components < minComponents || accessor->components > maxComponents || count != vertexCount) {
    error_ = fmt::format("attribute {} has the wrong shape", name);
    return std::nullopt;
  }
  return accessor;
}

// POSITION is read first because its length is the vertex count that the other attributes and the
// indices are checked against. The data stays in glTF coordinates until the end, where it is
// converted once.
bool GltfModelReader::ReadPrimitive(const tinygltf::Primitive& source, ModelPrimitive& primitive) {
  // tinygltf uses -1 for an unset mode, and glTF's default mode is triangles.
  if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1) return Fail("only triangle lists are supported");
  const auto positions = source.attributes.find("POSITION");
  if (positions == source.attributes.end()) return Fail("a primitive has no POSITION");
  const auto positionValues = ReadAccessor(source_, positions->second, error_);
  // error_ is still empty if the accessor was readable but had the wrong number of components,
  // hence the fallback text.
  if (!positionValues || positionValues->components != 3) return Fail(error_.empty() ? "bad POSITION" : error_);
  primitive.positions = ToVectors<3>(*positionValues);
  const std::size_t vertexCount = primitive.positions.size();
  const auto normals = ReadAttribute(source, "NORMAL", vertexCount, 3, 3);
  const auto tangents = ReadAttribute(source, "TANGENT", vertexCount, 4, 4);
  const auto uv0 = ReadAttribute(source, "TEXCOORD_0", vertexCount, 2, 2);
  const auto uv1 = ReadAttribute(source, "TEXCOORD_1", vertexCount, 2, 2);
  const auto colors = ReadAttribute(source, "COLOR_0", vertexCount, 3, 4);
  const auto weights = ReadAttribute(source, "WEIGHTS_0", vertexCount, 4, 4);
  // ReadAttribute has already set error_. The six reads all run before this test, so if several
  // fail, the last one's message remains.
  if (!normals || !tangents || !uv0 || !uv1 || !colors || !weights) return false;
  primitive.normals = ToVectors<3>(*normals);
  primitive.tangents = ToVectors<4>(*tangents);
  primitive.uv0 = ToVectors<2>(*uv0);
  primitive.uv1 = ToVectors<2>(*uv1);
  primitive.colors = ToVectors<4>(*colors);
  primitive.weights = ToVectors<4>(*weights);
  if (!ReadJoints(source, primitive) || !ReadIndices(source, primitive)) return false;
  if (source.material != -1) {
    // Checked against the source list, because Read fills the model's materials only after its
    // meshes.
    if (!InRange(source_.materials, source.material)) return Fail("a primitive names a missing material");
    primitive.material = source.material;
    primitive.materialName = source_.materials[std::size_t(source.material)].name;
  }
  for (Vector3& position : primitive.positions) position = FromGltf(position);
  for (Vector3& normal : primitive.normals) normal = FromGltf(normal);
  for (Vector4& tangent : primitive.tangents) tangent = TangentFromGltf(tangent);
  // Needs ReadIndices to have succeeded, which guarantees whole triangles. Mirroring z alone would
  // turn front faces into back faces, so (0, 1, 2) becomes (0, 2, 1).
  FlipTriangleWinding(primitive.indices);
  return true;
}

// Joints arrive as doubles and are stored as 16-bit integers, four per vertex: value 6 goes to
// joints[1][2].
bool GltfModelReader::ReadJoints(const tinygltf::Primitive& source, ModelPrimitive& primitive) {
  const auto joints = ReadAttribute(source, "JOINTS_0", primitive.positions.size(), 4, 4);
  if (!joints) return false;
  primitive.joints.resize(joints->values.size() / 4);
  for (std::size_t i = 0; i < joints->values.size(); ++i) {
    const double joint = joints->values[i];
    // Tested before the cast, which would otherwise cut off fractions and wrap large values. NaN
    // passes the two comparisons but fails the floor test, as it is unequal to itself.
    if (joint < 0 || joint > 65535 || joint != std::floor(joint)) return Fail("JOINTS_0 holds a bad joint index");
    primitive.joints[i / 4][i % 4] = static_cast<std::uint16_t>(joint);
  }
  return true;
}

// Fills a triangle list either way: a primitive without indices uses its vertices in order, 0, 1,
// 2 and so on, so later code need not handle a non-indexed case.
bool GltfModelReader::ReadIndices(const tinygltf::Primitive& source, ModelPrimitive& primitive) {
  const std::size_t vertexCount = primitive.positions.size();
  if (source.indices == -1) {
    primitive.indices.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) primitive.indices[i] = std::uint32_t(i);
  } else {
    const auto indices = ReadAccessor(source_, source.indices, error_);
    if (!indices || indices->components != 1) return Fail(error_.empty() ? "bad indices" : error_);
    primitive.indices.reserve(indices->values.size());
    for (double index : indices->values) {
      // With 4 vertices the indices 0 to 3 pass and 4 is refused. A double holds each 32-bit index
      // exactly, so the trip through AccessorValues loses nothing.
      if (index < 0 || index >= double(vertexCount)) return Fail("an index points past the vertices");
      primitive.indices.push_back(static_cast<std::uint32_t>(index));
    }
  }
  return primitive.indices.size() % 3 == 0 || Fail("the index count is not a multiple of three");
}

// Joints are node indices, so they are checked against the node list. The inverse bind matrices
// run parallel to `joints`, one each.
bool GltfModelReader::ReadSkin(const tinygltf::Skin& source, ModelSkin& skin) {
  skin.name = source.name;
  skin.joints = source.joints;
  skin.skeleton = source.skeleton;
  const bool jointsValid =
      std::all_of(skin.joints.begin(), skin.joints.end(), [&](int joint) { return InRange(source_.nodes, joint); });
  if (!jointsValid || (skin.skeleton != -1 && !InRange(source_.nodes, skin.skeleton))) {
    return Fail(fmt::format("skin \"{}\" names a missing node", skin.name));
  }
  // Without an accessor each joint gets the identity matrix, which the mirror would leave
  // unchanged.
  if (source.inverseBindMatrices == -1) {
    skin.inverseBindMatrices.assign(skin.joints.size(), Matrix4x4(1.0f));
    return true;
  }
  const auto matrices = ReadAccessor(source_, source.inverseBindMatrices, error_);
  // The exact size is required because the loop below takes 16 values per joint: 3 joints need 48.
  if (!matrices || matrices->components != 16 || matrices->values.size() != skin.joints.size() * 16) {
    return Fail(fmt::format("skin \"{}\" has bad inverse bind matrices", skin.name));
  }
  for (std::size_t i = 0; i < skin.joints.size(); ++i) {
    // Gets the same mirror as the node transforms. As S S is the identity, (S A S)(S B S) = S (A
    // B) S, so joint matrix times inverse bind matrix still matches the mirrored vertices.
    skin.inverseBindMatrices.push_back(FromGltf(MatrixFromColumnMajor(&matrices->values[i * 16])));
  }
  return true;
}

// Copies the factors and resolves each texture to a name. A base colour without exactly four
// numbers leaves the default in place.
bool GltfModelReader::ReadMaterial(const tinygltf::Material& source, ModelMaterial& material) {
  material.name = source.name;
  const auto& pbr = source.pbrMetallicRoughness;
  if (pbr.baseColorFactor.size() == 4) {
    material.baseColorFactor = Color(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                                     pbr.baseColorFactor[3]);
  }
  material.metallicFactor = float(pbr.metallicFactor);
  material.roughnessFactor = float(pbr.roughnessFactor);
  material.doubleSided = source.doubleSided;
  material.normalScale = float(source.normalTexture.scale);
  material.occlusionStrength = float(source.occlusionTexture.strength);
  // One texture coordinate set serves both maps: the normal map's if there is one, else the
  // occlusion map's.
  material.mapTexCoord = source.normalTexture.index != -1 ? source.normalTexture.texCoord : source.occlusionTexture.texCoord;
  // Stops at the first bad reference. ReadTextureName sets no message itself, so the Fail below
  // supplies it.
  const bool texturesValid = ReadTextureName(pbr.baseColorTexture.index, material.baseColorTexture) &&
                             ReadTextureName(pbr.metallicRoughnessTexture.index, material.metallicRoughnessTexture) &&
                             ReadTextureName(source.normalTexture.index, material.normalTexture) &&
                             ReadTextureName(source.occlusionTexture.index, material.occlusionTexture) &&
                             ReadTextureName(source.emissiveTexture.index, material.emissiveTexture);
  return texturesValid || Fail(fmt::format("material \"{}\" names a missing texture", material.name));
}

// Follows texture to image to name. A material without that texture, or a texture without an
// image, is valid and leaves `name` as it was; only an index outside its list fails.
bool GltfModelReader::ReadTextureName(int texture, std::string& name) {
  if (texture == -1) return true;
  if (!InRange(source_.textures, texture)) return false;
  const int image = source_.textures[std::size_t(texture)].source;
  if (image == -1) return true;
  if (!InRange(source_.images, image)) return false;
  const tinygltf::Image& source = source_.images[std::size_t(image)];
  // An image embedded in a buffer has no URI, so its own name is used instead.
  name = source.uri.empty() ? source.name : source.uri;
  return true;
}

// Strips trailing line breaks from parser messages, so they fit into a one-line error. The cast
// matters because isspace is undefined for negative char values.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

}  // namespace

// Splits an affine matrix into position, rotation and scale: column 3 is the position, the lengths
// of columns 0 to 2 are the scale, and the normalised columns form the rotation. Shear has no
// place in these three parts and is not kept.
void DecomposeTrs(const Matrix4x4& matrix, ModelNode& node) {
  node.position = Vector3(matrix[3]);
  Vector3 axes[3] = {Vector3(matrix[0]), Vector3(matrix[1]), Vector3(matrix[2])};
  node.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // A negative triple product means the matrix mirrors, which no quaternion can express, so the
  // flip goes into the x scale. Axes (2,0,0), (0,3,0), (0,0,-4) give -24: the scale becomes (-2,
  // 3, 4) and the rotation columns (-1,0,0), (0,1,0), (0,0,-1), a half turn about y.
  if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) node.scale.x = -node.scale.x;
  glm::mat3 rotation(1.0f);
  for (int i = 0; i < 3; ++i) {
    // An axis scaled to zero has no direction to recover, so it keeps the identity's column
    // instead of dividing by zero.
    if (node.scale[i] != 0) rotation[i] = axes[i] / node.scale[i];
  }
  node.rotation = glm::normalize(glm::quat_cast(rotation));
}

// Returns the first match when names repeat, and -1 when there is none.
int ModelAsset::FindNode(std::string_view nodeName) const {
  const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const ModelNode& node) { return node.name == nodeName; });
  return found == nodes.end() ? -1 : int(found - nodes.begin());
}

std::shared_ptr<ModelAsset> ReadGltfModel(const std::filesystem::path& file, std::string* error) {
  tinygltf::TinyGLTF loader;
  // Must be set before loading, since tinygltf calls the image loader while it parses.
  loader.SetImageLoader(SkipImageDecoding, nullptr);
  tinygltf::Model source;
  std::string problem;
  std::string warnings;
  bool loaded = false;
  try {  // the parser is a library boundary: nothing it throws may reach the game
    loaded = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&source, &problem, &warnings, file.string())
                                        : loader.LoadASCIIFromFile(&source, &problem, &warnings, file.string());
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Only stores a reference, so it may be built even after a failed load; the test of `loaded`
  // below keeps Read from running on a half-parsed source.
  GltfModelReader reader(source);
  auto model = std::make_shared<ModelAsset>();
  model->name = file.stem().string();
  if (loaded && reader.Read(*model)) return model;
  if (error) {
    // A parse failure explains itself in `problem`, a failed Read in the reader's error.
    // `warnings` is collected but not passed on.
    const std::string reason = loaded ? reader.error() : Trimmed(problem);
    *error = fmt::format("{}: {}", file.string(), reason.empty() ? "not a glTF model" : reason);
  }
  return nullptr;
}

}  // namespace engine

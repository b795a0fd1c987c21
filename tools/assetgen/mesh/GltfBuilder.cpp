/*
 * Collects the parts of a model as JSON objects and one shared byte buffer, then writes both out.
 * The Add methods return indices that later calls take as arguments, so materials come before the
 * meshes that use them, and nodes and meshes before SetMesh joins them. Vertex data, indices and
 * bind matrices all pass through AddAccessor, which appends them to the buffer. Child links are
 * kept apart from the nodes until Write merges them.
 */
#include "mesh/GltfBuilder.h"

#include <cstring>
#include <fstream>

#include "common/Generator.h"

namespace assetgen {

namespace {

// These codes are fixed by the glTF format, which takes them from OpenGL.
constexpr int kFloat = 5126;
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

using Json = nlohmann::ordered_json;

// Starts from an explicit array, so an empty list is written as [] and not as null.
Json Array(const std::vector<Json>& items) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(item);
  return array;
}

}  // namespace

// A parent must already have been added, since its index is used to look up its child list.
int GltfBuilder::AddNode(const std::string& name, int parent, const glm::vec3& translation) {
  Json node = {{"name", name}};
  // A zero translation is the glTF default and can be left out.
  if (translation != glm::vec3(0.0f)) node["translation"] = {translation.x, translation.y, translation.z};
  nodes_.push_back(node);
  // Grows in step with nodes_, so that children_[i] belongs to nodes_[i].
  children_.emplace_back();
  const int index = int(nodes_.size() - 1);
  if (parent < 0) {
    roots_.push_back(index);
  } else {
    children_[parent].push_back(index);
  }
  return index;
}

int GltfBuilder::Material(const std::string& name, const MaterialLook& look) {
  // The name alone decides: a second call with another look returns the first material unchanged.
  if (const auto found = materialByName_.find(name); found != materialByName_.end()) return found->second;
  materials_.push_back({{"name", name},
                        {"pbrMetallicRoughness",
                         {{"baseColorFactor", {look.baseColor.r, look.baseColor.g, look.baseColor.b, look.baseColor.a}},
                          {"metallicFactor", look.metallic},
                          {"roughnessFactor", look.roughness}}}});
  materialByName_[name] = int(materials_.size() - 1);
  return int(materials_.size() - 1);
}

// Copies count elements into the buffer and describes them with a buffer view of their own. The
// data must be tightly packed, with elementSize matching componentType and type.
int GltfBuilder::AddAccessor(const void* data, std::size_t count, int componentType, const char* type,
                             std::size_t elementSize, int target, Json extra) {
  while (buffer_.size() % 4 != 0) buffer_.push_back(0);
  // Taken after padding to a multiple of 4, the alignment glTF needs for these component types:
  // after three short indices (6 bytes) the next block starts at 8.
  const std::size_t offset = buffer_.size();
  buffer_.resize(offset + count * elementSize);
  std::memcpy(buffer_.data() + offset, data, count * elementSize);
  Json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", count * elementSize}};
  // Target 0 marks data that is neither vertices nor indices, such as bind matrices, and writes no
  // target.
  if (target != 0) view["target"] = target;
  bufferViews_.push_back(view);
  Json accessor = {{"bufferView", bufferViews_.size() - 1}, {"componentType", componentType}, {"count", count}, {"type", type}};
  accessor.update(extra);
  accessors_.push_back(accessor);
  return int(accessors_.size() - 1);
}

int GltfBuilder::AddMesh(const std::string& name, const Mesh& mesh, int material) {
  // glTF requires the bounds on the POSITION accessor, so they are gathered before it is added.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Json attributes;
  attributes["POSITION"] = AddAccessor(mesh.positions.data(), mesh.VertexCount(), kFloat, "VEC3", 12, kArrayBuffer,
                                       {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}});
  // Normals, tangents and uvs must hold one entry per vertex by now, because the copy length comes
  // from VertexCount and not from their own sizes.
  attributes["NORMAL"] = AddAccessor(mesh.normals.data(), mesh.VertexCount(), kFloat, "VEC3", 12, kArrayBuffer);
  attributes["TANGENT"] = AddAccessor(mesh.tangents.data(), mesh.VertexCount(), kFloat, "VEC4", 16, kArrayBuffer);
  attributes["TEXCOORD_0"] = AddAccessor(mesh.uvs.data(), mesh.VertexCount(), kFloat, "VEC2", 8, kArrayBuffer);
  if (mesh.IsSkinned()) {
    attributes["JOINTS_0"] = AddAccessor(mesh.joints.data(), mesh.VertexCount(), kUnsignedByte, "VEC4", 4, kArrayBuffer);
    attributes["WEIGHTS_0"] = AddAccessor(mesh.weights.data(), mesh.VertexCount(), kFloat, "VEC4", 16, kArrayBuffer);
  }
  int indices;
  // With 65535 vertices the highest index is 65534, which leaves out 65535, the value glTF
  // reserves for primitive restart in short indices.
  if (mesh.VertexCount() <= 65535) {
    const std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
    indices = AddAccessor(shortIndices.data(), shortIndices.size(), kUnsignedShort, "SCALAR", 2, kElementArrayBuffer);
  } else {
    indices = AddAccessor(mesh.indices.data(), mesh.indices.size(), kUnsignedInt, "SCALAR", 4, kElementArrayBuffer);
  }
  meshes_.push_back({{"name", name},
                     {"primitives", Json::array({{{"attributes", attributes}, {"indices", indices}, {"material", material}}})}});
  return int(meshes_.size() - 1);
}

void GltfBuilder::SetMesh(int node, int mesh, int skin) {
  nodes_[node]["mesh"] = mesh;
  if (skin >= 0) nodes_[node]["skin"] = skin;
}

int GltfBuilder::AddSkin(const std::string& name, const std::vector<int>& jointNodes,
                         const std::vector<glm::vec3>& jointPositions) {
  // Joints have no rotation or scale in the bind pose, so the inverse is a plain shift: for a
  // joint at height 1.4, a vertex at 1.5 lands at 0.1 in the joint's space.
  std::vector<float> inverseBind;
  for (const glm::vec3& p : jointPositions) {
    // Column-major translation by -p.
    inverseBind.insert(inverseBind.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1});
  }
  // The matrices pair with jointNodes by position, so both lists need the same length and order.
  const int matrices = AddAccessor(inverseBind.data(), jointPositions.size(), kFloat, "MAT4", 64, 0);
  // The first joint is named as the skeleton's root, so the list must not be empty and should
  // start with the topmost joint.
  skins_.push_back({{"name", name}, {"inverseBindMatrices", matrices}, {"skeleton", jointNodes.front()}, {"joints", jointNodes}});
  return int(skins_.size() - 1);
}

void GltfBuilder::Write(const std::filesystem::path& path) const {
  std::filesystem::path binPath = path;
  binPath.replace_extension(".bin");
  // Works on a copy, which leaves the builder unchanged and lets Write be called again.
  std::vector<Json> nodes = nodes_;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Leaf nodes get no key, as glTF does not allow an empty children list.
    if (!children_[i].empty()) nodes[i]["children"] = children_[i];
  }
  Json document = {
      {"asset", {{"version", "2.0"}, {"generator", "atelier assetgen"}}},
      {"scene", 0},
      {"scenes", Json::array({{{"name", "Scene"}, {"nodes", roots_}}})},
      {"nodes", Array(nodes)},
      {"meshes", Array(meshes_)},
      {"materials", Array(materials_)},
      {"skins", Array(skins_)},
      {"accessors", Array(accessors_)},
      {"bufferViews", Array(bufferViews_)},
      {"buffers", Json::array({{{"uri", binPath.filename().string()}, {"byteLength", buffer_.size()}}})},
  };
  // Likewise, a model without skins drops the key altogether.
  if (skins_.empty()) document.erase("skins");
  std::ofstream json(path, std::ios::binary);
  json << document.dump(1) << '\n';
  std::ofstream bin(binPath, std::ios::binary);
  bin.write(reinterpret_cast<const char*>(buffer_.data()), std::streamsize(buffer_.size()));
  // A stream that failed to open stays failed, so this one check after the writes covers that case
  // for both files.
  if (!json || !bin) throw AssetError("cannot write " + path.string());
}

}  // namespace assetgen

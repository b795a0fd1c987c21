/*
 * Checks the model reader against a model held in the engine's own coordinates. WriteAsGltf
 * converts that model into a glTF file, the reader turns it back, and ExpectMatchesAuthoredModel
 * compares the result with the start. The failure test reuses the same valid file and damages one
 * piece of its JSON per case, so accessor and node numbers used there depend on the order in which
 * WriteAsGltf adds things.
 */
#include "platform/storage/ModelAsset.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/storage/GltfCoordinates.h"
#include "tests/platform/storage/GltfTestFile.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::GltfTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;

// A skinned triangle authored in our left-handed world, as the asset generator holds it.
struct AuthoredModel {
  std::vector<Vector3> positions{{0, 0, 0}, {0, 1, 0}, {1, 0, 0.5f}};
  std::vector<Vector3> normals{{0, 0, -1}, {0, 0.6f, -0.8f}, {0.6f, 0, -0.8f}};
  std::vector<Vector4> tangents{{1, 0, 0, 1}, {1, 0, 0, -1}, {0.8f, 0, 0.6f, 1}};
  std::vector<Vector2> uv0{{0, 0}, {0, 1}, {1, 0}};
  // Flat u, v pairs as stored in the file, where 65535 stands for 1. This stream covers the
  // reader's conversion from normalised integers.
  std::vector<std::uint16_t> uv1Normalised{0, 65535, 32768, 0, 65535, 16384};
  std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}};
  // These number entries in the skin's joint list, not nodes: 0 is "Hips" (node 2) and 1 is
  // "Spine" (node 3). Each vertex's weights add up to 1.
  std::vector<std::array<std::uint16_t, 4>> joints{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  std::vector<Vector4> weights{{0.75f, 0.25f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  std::vector<std::uint32_t> triangles{0, 1, 2};
  struct Node {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    std::vector<int> children;
  };
  // Children are positions in this list, so node order matters: the mesh and skin go on node 1,
  // and the skin's joints are nodes 2 and 3.
  std::vector<Node> nodes{{"Model", {0, 1, 2}, Euler(10, 20, 30), {1, 2}},
                          {"Dress", {0, 0, 0}, kIdentity, {}},
                          {"Hips", {0, 0.9f, 0.1f}, Euler(0, 45, 0), {3}},
                          {"Spine", {0, 0.3f, -0.05f}, Euler(5, 0, 0), {}}};
  // One matrix per skin joint, in the order of that joint list: "Hips", then "Spine".
  std::vector<Matrix4x4> inverseBindMatrices{glm::inverse(TRS({0, 1.9f, 2.1f}, Euler(0, 45, 0), vec3::one)),
                                             glm::inverse(TRS({0.1f, 2.2f, 2}, Euler(5, 45, 0), vec3::one))};
};

// `convert` must return a glm vector, whose length() gives the number of floats per item: three
// positions become 9 values.
template <typename T, typename Convert>
std::vector<float> Flatten(const std::vector<T>& items, Convert convert) {
  std::vector<float> values;
  for (const T& item : items) {
    const auto converted = convert(item);
    for (int i = 0; i < converted.length(); ++i) values.push_back(converted[i]);
  }
  return values;
}

// Writes the model the way the asset generator does: through ToGltf.
GltfTestFile WriteAsGltf(const AuthoredModel& model) {
  GltfTestFile file;
  const auto same = [](const auto& v) { return v; };
  const auto point = [](const Vector3& v) { return ToGltf(v); };
  const auto tangent = [](const Vector4& v) { return TangentToGltf(v); };
  // Narrowed to 16 bits so the indices are stored as unsigned shorts; the reader must widen them
  // again.
  std::vector<std::uint16_t> triangles(model.triangles.begin(), model.triangles.end());
  std::swap(triangles[1], triangles[2]);  // FlipTriangleWinding, on the 16-bit copy written here
  std::vector<std::uint16_t> joints;
  for (const auto& joint : model.joints) joints.insert(joints.end(), joint.begin(), joint.end());
  // Braced lists are evaluated in order, so these streams become accessors 0 to 7, then the
  // indices 8 and the bind matrices 9. The broken-file cases address 0, 8 and 9 by number, so
  // adding a stream here means changing them too.
  nlohmann::json attributes = {
      {"POSITION", file.AddAccessor(Flatten(model.positions, point), kFloat, "VEC3", 3)},
      {"NORMAL", file.AddAccessor(Flatten(model.normals, point), kFloat, "VEC3", 3)},
      {"TANGENT", file.AddAccessor(Flatten(model.tangents, tangent), kFloat, "VEC4", 3)},
      {"TEXCOORD_0", file.AddAccessor(Flatten(model.uv0, same), kFloat, "VEC2", 3)},
      {"TEXCOORD_1", file.AddAccessor(model.uv1Normalised, kUnsignedShort, "VEC2", 3)},
      {"COLOR_0", file.AddAccessor(Flatten(model.colors, same), kFloat, "VEC4", 3)},
      {"JOINTS_0", file.AddAccessor(joints, kUnsignedShort, "VEC4", 3)},
      {"WEIGHTS_0", file.AddAccessor(Flatten(model.weights, same), kFloat, "VEC4", 3)},
  };
  // Without this flag the integers would mean 0 to 65535 rather than 0 to 1.
  file.json["accessors"][attributes["TEXCOORD_1"].get<int>()]["normalized"] = true;
  const int indices = file.AddAccessor(triangles, kUnsignedShort, "SCALAR", 3);
  std::vector<float> matrices;
  for (const Matrix4x4& m : model.inverseBindMatrices) {
    const Matrix4x4 mirrored = ToGltf(m);
    // glm indexes by column first, and glTF stores matrices column by column, so value 4 is the
    // top of the second column.
    for (int i = 0; i < 16; ++i) matrices.push_back(mirrored[i / 4][i % 4]);
  }
  const int bindMatrices = file.AddAccessor(matrices, kFloat, "MAT4", 2);
  for (const auto& node : model.nodes) {
    const Vector3 t = ToGltf(node.position);
    const Quaternion r = ToGltf(node.rotation);
    // glTF stores a rotation as x, y, z, w. No scale is written, so the reader has to supply its
    // default of one.
    nlohmann::json entry = {{"name", node.name}, {"translation", {t.x, t.y, t.z}}, {"rotation", {r.x, r.y, r.z, r.w}}};
    // Leaf nodes leave the key out, as glTF does not allow an empty list of children.
    if (!node.children.empty()) entry["children"] = node.children;
    file.json["nodes"].push_back(entry);
  }
  file.json["nodes"][1]["mesh"] = 0;
  file.json["nodes"][1]["skin"] = 0;
  file.json["scene"] = 0;
  // The extra pair of braces makes an array holding one object; without it, nlohmann would build
  // the object alone.
  file.json["scenes"] = {{{"nodes", {0}}}};
  file.json["meshes"] = {{{"name", "DressMesh"},
                          {"primitives", {{{"attributes", attributes}, {"indices", indices}, {"material", 0}}}}}};
  file.json["skins"] = {{{"name", "DressSkin"}, {"joints", {2, 3}}, {"inverseBindMatrices", bindMatrices}, {"skeleton", 2}}};
  file.json["materials"] = {{{"name", "Fabric"},
                             {"doubleSided", true},
                             {"pbrMetallicRoughness",
                              {{"baseColorFactor", {0.8, 0.2, 0.4, 1.0}},
                               {"baseColorTexture", {{"index", 0}}},
                               {"roughnessFactor", 0.5}}},
                             {"normalTexture", {{"index", 1}}}}};
  // A material names a texture, which names an image: normalTexture index 1 leads to source 1 and
  // so to "FabricNormal.png". The pictures are never created, so reading has to succeed with their
  // names alone.
  file.json["textures"] = {{{"source", 0}}, {{"source", 1}}};
  file.json["images"] = {{{"uri", "Fabric.png"}}, {{"uri", "FabricNormal.png"}}};
  return file;
}

// A failed assertion leaves only this function, so the caller still goes on to its next file. The
// size assertions protect the indexing after them.
void ExpectMatchesAuthoredModel(const ModelAsset& asset, const AuthoredModel& model) {
  ASSERT_EQ(asset.nodes.size(), model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    SCOPED_TRACE(model.nodes[i].name);
    EXPECT_EQ(asset.nodes[i].name, model.nodes[i].name);
    // Exact equality is fair here, since the conversion between the two coordinate systems only
    // changes signs.
    EXPECT_EQ(asset.nodes[i].position, model.nodes[i].position);
    EXPECT_EQ(asset.nodes[i].rotation, model.nodes[i].rotation);
    EXPECT_EQ(asset.nodes[i].scale, vec3::one);
    EXPECT_EQ(asset.nodes[i].children, model.nodes[i].children);
  }
  EXPECT_EQ(asset.rootNodes, std::vector<int>{0});
  EXPECT_EQ(asset.FindNode("Spine"), 3);
  // An unknown name gives -1.
  EXPECT_EQ(asset.FindNode("Sleeve"), -1);
  EXPECT_EQ(asset.nodes[1].mesh, 0);
  EXPECT_EQ(asset.nodes[1].skin, 0);

  ASSERT_EQ(asset.meshes.size(), 1u);
  EXPECT_EQ(asset.meshes[0].name, "DressMesh");
  ASSERT_EQ(asset.meshes[0].primitives.size(), 1u);
  const ModelPrimitive& primitive = asset.meshes[0].primitives[0];
  EXPECT_EQ(primitive.positions, model.positions);
  EXPECT_EQ(primitive.normals, model.normals);
  EXPECT_EQ(primitive.tangents, model.tangents);
  EXPECT_EQ(primitive.uv0, model.uv0);
  EXPECT_EQ(primitive.uv1, (std::vector<Vector2>{{0, 1}, {32768 / 65535.0f, 0}, {1, 16384 / 65535.0f}}));
  EXPECT_EQ(primitive.colors, model.colors);
  EXPECT_EQ(primitive.joints, model.joints);
  EXPECT_EQ(primitive.weights, model.weights);
  // Back to 0, 1, 2: the writer stored 0, 2, 1, and the reader must undo that swap.
  EXPECT_EQ(primitive.indices, model.triangles);
  EXPECT_EQ(primitive.material, 0);
  EXPECT_EQ(primitive.materialName, "Fabric");

  ASSERT_EQ(asset.skins.size(), 1u);
  EXPECT_EQ(asset.skins[0].name, "DressSkin");
  EXPECT_EQ(asset.skins[0].joints, (std::vector<int>{2, 3}));
  EXPECT_EQ(asset.skins[0].skeleton, 2);
  EXPECT_EQ(asset.skins[0].inverseBindMatrices, model.inverseBindMatrices);

  ASSERT_EQ(asset.materials.size(), 1u);
  const ModelMaterial& material = asset.materials[0];
  EXPECT_EQ(material.name, "Fabric");
  EXPECT_EQ(material.baseColorFactor, Color(0.8f, 0.2f, 0.4f, 1));
  EXPECT_EQ(material.roughnessFactor, 0.5f);
  EXPECT_TRUE(material.doubleSided);
  EXPECT_EQ(material.baseColorTexture, "Fabric.png");
  EXPECT_EQ(material.normalTexture, "FabricNormal.png");
  // A slot the file doesn't mention reads as an empty name.
  EXPECT_EQ(material.occlusionTexture, "");
}

TEST(ModelAsset, AModelWrittenThroughToGltfReadsBackExactly) {
  TempFolder folder;
  const AuthoredModel model;
  const GltfTestFile file = WriteAsGltf(model);
  // The root sits at z = 2 in the authored model. Without this check, conversions that did nothing
  // in both directions would still pass.
  ASSERT_EQ(file.json["nodes"][0]["translation"][2], -2.0);  // the file itself is right-handed
  WriteTestFile(folder / "Dress.gltf", file.AsGltf());
  WriteTestFile(folder / "Dress.glb", file.AsGlb());
  for (const char* name : {"Dress.gltf", "Dress.glb"}) {
    SCOPED_TRACE(name);
    std::string error;
    const auto asset = ReadGltfModel(folder / name, &error);
    ASSERT_TRUE(asset) << error;
    // The file gives no name for the model as a whole; it comes from the file name without its
    // extension.
    EXPECT_EQ(asset->name, "Dress");
    ExpectMatchesAuthoredModel(*asset, model);
  }
}

TEST(ModelAsset, BadFilesGiveNullAndAMessageNamingTheFile) {
  const AuthoredModel model;
  // Builds the valid file anew each time, so every case has only its own damage.
  const auto broken = [&](auto change) {
    GltfTestFile file = WriteAsGltf(model);
    change(file.json);
    return file.AsGltf();
  };
  // A count of 1000 positions needs 12000 bytes where the view has 36. Pointing the indices at
  // view 2 makes them read tangent floats as shorts: the first, 1.0, yields 0 and 16256, far past
  // vertex 2. The other numbers miss their lists in the same way: material 4 of one, node 9 of
  // four, one bind matrix for two joints.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"asset\": {"},
      {"no glTF at all", "[1, 2, 3]"},
      {"accessor past its buffer", broken([](auto& json) { json["accessors"][0]["count"] = 1000; })},
      {"index past the vertices", broken([](auto& json) { json["accessors"][8]["bufferView"] = 2; })},
      {"missing material", broken([](auto& json) { json["meshes"][0]["primitives"][0]["material"] = 4; })},
      {"node with two parents", broken([](auto& json) { json["nodes"][3]["children"] = {2}; })},
      {"node cycle", broken([](auto& json) {
         // Takes "Hips" away from the root first, so that the next line gives it one parent and
         // not two. Nodes 2 and 3 then contain each other, and only a check for cycles can catch
         // it.
         json["nodes"][0]["children"] = {1};
         json["nodes"][3]["children"] = {2};
       })},
      {"missing joint node", broken([](auto& json) { json["skins"][0]["joints"] = {2, 9}; })},
      {"too few bind matrices", broken([](auto& json) { json["accessors"][9]["count"] = 1; })},
      {"lines, not triangles", broken([](auto& json) { json["meshes"][0]["primitives"][0]["mode"] = 1; })},
  };
  TempFolder folder;
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const auto file = folder / "Broken.gltf";
    WriteTestFile(file, text);
    // Fresh for each case, so a message left from the previous one can't satisfy the check.
    std::string error;
    EXPECT_FALSE(ReadGltfModel(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  std::string error;
  // A file that can't be opened follows the same rule as a malformed one: no model, and a message
  // with its name.
  EXPECT_FALSE(ReadGltfModel(folder / "Absent.glb", &error));
  EXPECT_NE(error.find("Absent.glb"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

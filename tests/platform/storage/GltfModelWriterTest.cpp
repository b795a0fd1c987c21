// The GLB writer: a model written and read back with the engine's reader is the same
// model (node tree and places, streams, triangles, material and its texture slots), the
// container is the binary glTF layout with its pictures inside, and a model the file
// could not describe is refused with a reason instead of written.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/FileIo.h"
#include "platform/storage/GltfModelWriter.h"
#include "platform/storage/Png.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

// Valid on its own, because the refusal test spoils one detail of it at a time and expects exactly
// that detail to be reported. The indices tie together: root 0 has child 1, node 1 uses mesh 0,
// whose primitive uses material 0. The three texture names must match those in SmallImages.
ModelAsset SmallModel() {
  ModelAsset model;
  ModelNode& root = model.nodes.emplace_back();
  root.name = "Design";
  root.children = {1};
  // The root is filled in before this append: growing the vector may move its nodes, after which
  // the `root` reference must not be used.
  ModelNode& leaf = model.nodes.emplace_back();
  leaf.name = "Bow_1";
  leaf.mesh = 0;
  leaf.position = {0.1f, 1.2f, -0.3f};
  leaf.rotation = Euler(10, 20, 30);
  leaf.scale = {2, 2, 2};
  model.rootNodes = {0};
  ModelPrimitive primitive;
  // Three vertices, so each stream below has three entries and the indices stay within 0 to 2.
  primitive.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0.5f}};
  primitive.normals = {{0, 0, -1}, {0, 0, -1}, {0.6f, 0, -0.8f}};
  // The fourth component takes both signs, so losing the bitangent's handedness on the way out or
  // in would show.
  primitive.tangents = {{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}};
  // Coordinates of -2 and 3 lie outside the 0 to 1 range on purpose: a writer or reader that
  // clamped or wrapped them would fail the comparison.
  primitive.uv0 = {{0, 1}, {0, -2}, {3, 1}};
  primitive.uv1 = {{0, 1}, {0, 0}, {1, 1}};
  primitive.indices = {0, 1, 2};
  primitive.material = 0;
  model.meshes.push_back({"Bow_1", {primitive}});
  ModelMaterial& material = model.materials.emplace_back();
  material.name = "Ribbon";
  material.baseColorFactor = {0.5f, 0.25f, 1, 1};
  material.metallicFactor = 0;
  material.roughnessFactor = 0.4f;
  material.doubleSided = true;
  material.normalScale = 0.7f;
  material.occlusionStrength = 0.6f;
  material.mapTexCoord = 1;
  material.baseColorTexture = "Stripes";
  material.normalTexture = "Bumps";
  material.occlusionTexture = "Shade";
  return model;
}

// One picture for each texture slot of SmallModel, under the same names.
std::vector<ModelImage> SmallImages() {
  std::vector<ModelImage> images;
  std::uint8_t shade = 40;
  for (const char* name : {"Stripes", "Bumps", "Shade"}) {
    Image image(2, 2);
    // `shade` grows before each fill, so the pictures hold 100, 160 and 220 in every channel.
    // Their encoded bytes differ, and finding one inside the file can't stand for another.
    std::fill(image.pixels.begin(), image.pixels.end(), shade += 60);
    images.push_back({name, EncodePng(image)});
  }
  return images;
}

// Copies four bytes, so `at` needs no alignment, but the caller must make sure that at + 4 lies
// within the bytes. The word is taken in the machine's byte order, which equals the file's only on
// a little-endian machine.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

// Goes through a real file, since the reader takes a path. The steps before the comparison are
// asserted, so a failure stops there with its own message.
TEST(GltfModelWriterTest, AWrittenModelReadsBackAsItWas) {
  testing::TempFolder folder;
  const ModelAsset model = SmallModel();
  std::string error;
  const std::vector<std::uint8_t> glb = EncodeGlb(model, SmallImages(), &error);
  ASSERT_FALSE(glb.empty()) << error;
  ASSERT_TRUE(WriteFileAtomic(folder / "design.glb", glb, &error)) << error;
  const auto read = ReadGltfModel(folder / "design.glb", &error);
  ASSERT_TRUE(read) << error;

  ASSERT_EQ(read->nodes.size(), 2u);
  EXPECT_EQ(read->rootNodes, model.rootNodes);
  EXPECT_EQ(read->nodes[0].name, "Design");
  EXPECT_EQ(read->nodes[0].children, (std::vector<int>{1}));
  // A node without a mesh reads back as -1, not as mesh 0.
  EXPECT_EQ(read->nodes[0].mesh, -1);
  const ModelNode& leaf = read->nodes[1];
  EXPECT_EQ(leaf.name, "Bow_1");
  EXPECT_EQ(leaf.position, model.nodes[1].position);
  // Rotations are compared with Equal, while positions and scales must match exactly.
  EXPECT_TRUE(Equal(leaf.rotation, model.nodes[1].rotation));
  EXPECT_EQ(leaf.scale, model.nodes[1].scale);

  ASSERT_EQ(read->meshes.size(), 1u);
  EXPECT_EQ(read->meshes[0].name, "Bow_1");
  const ModelPrimitive& written = model.meshes[0].primitives[0];
  const ModelPrimitive& primitive = read->meshes[0].primitives.at(0);
  EXPECT_EQ(primitive.positions, written.positions);
  EXPECT_EQ(primitive.normals, written.normals);
  EXPECT_EQ(primitive.tangents, written.tangents);
  EXPECT_EQ(primitive.uv0, written.uv0);
  EXPECT_EQ(primitive.uv1, written.uv1);
  EXPECT_EQ(primitive.indices, written.indices);
  EXPECT_EQ(primitive.material, 0);

  ASSERT_EQ(read->materials.size(), 1u);
  const ModelMaterial& material = read->materials[0];
  EXPECT_EQ(material.name, "Ribbon");
  EXPECT_EQ(material.baseColorFactor, model.materials[0].baseColorFactor);
  EXPECT_EQ(material.metallicFactor, 0.0f);
  // Compared within a few units in the last place, where the streams above must match exactly.
  EXPECT_FLOAT_EQ(material.roughnessFactor, 0.4f);
  EXPECT_TRUE(material.doubleSided);
  EXPECT_FLOAT_EQ(material.normalScale, 0.7f);
  EXPECT_FLOAT_EQ(material.occlusionStrength, 0.6f);
  EXPECT_EQ(material.mapTexCoord, 1);
  // The slot holds the picture's name as given to the writer, with no extension added.
  EXPECT_EQ(material.baseColorTexture, "Stripes");
  EXPECT_EQ(material.normalTexture, "Bumps");
  EXPECT_EQ(material.occlusionTexture, "Shade");
}

TEST(GltfModelWriterTest, TheFileIsOneBinaryGltfWithItsPicturesInside) {
  const std::vector<ModelImage> images = SmallImages();
  const std::vector<std::uint8_t> glb = EncodeGlb(SmallModel(), images);
  // The smallest size with both chunks: 12 bytes of file header and two chunk headers of 8 bytes
  // each. It also makes the fixed reads below stay in range.
  ASSERT_GE(glb.size(), 28u);
  EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");
  EXPECT_EQ(Word(glb, 4), 2u);
  EXPECT_EQ(Word(glb, 8), glb.size());
  const std::uint32_t jsonLength = Word(glb, 12);
  EXPECT_EQ(Word(glb, 16), 0x4E4F534Au);  // "JSON"
  EXPECT_EQ(jsonLength % 4, 0u);
  // The first chunk's data starts at byte 20, after the file header (12) and its own header (8),
  // so the second chunk header follows jsonLength bytes later.
  const std::size_t bin = 20 + jsonLength;
  // Guards the two reads of the second chunk header, at `bin` and `bin + 4`.
  ASSERT_LE(bin + 8, glb.size());
  EXPECT_EQ(Word(glb, bin + 4), 0x004E4942u);  // "BIN\0"
  EXPECT_EQ(Word(glb, bin) % 4, 0u);
  // The binary chunk must be the last thing in the file, with nothing after it.
  EXPECT_EQ(bin + 8 + Word(glb, bin), glb.size());
  for (const ModelImage& image : images) {
    // Searches for the complete PNG bytes, so a picture that was encoded anew or cut short would
    // not be found.
    EXPECT_NE(std::search(glb.begin() + long(bin), glb.end(), image.png.begin(), image.png.end()), glb.end())
        << image.name;
  }
}

TEST(GltfModelWriterTest, AModelTheFileCannotDescribeIsRefusedWithAReason) {
  // `spoil` breaks one thing in a valid model; `reason` is a piece of the message expected for it,
  // not the whole text.
  struct Case {
    const char* what;
    std::function<void(ModelAsset&)> spoil;
    const char* reason;
  };
  // With three vertices the highest valid index is 2, so index 3 is the first one past the end.
  // Removing one uv1 entry leaves two against three positions.
  const Case cases[] = {
      {"a texture without its picture", [](ModelAsset& m) { m.materials[0].normalTexture = "Missing"; },
       "no image \"Missing\""},
      {"an index past the vertices", [](ModelAsset& m) { m.meshes[0].primitives[0].indices[2] = 3; }, "indices"},
      {"a stream of another length", [](ModelAsset& m) { m.meshes[0].primitives[0].uv1.pop_back(); },
       "another length"},
      {"a mesh without a primitive", [](ModelAsset& m) { m.meshes[0].primitives.clear(); }, "no primitive"},
  };
  for (const Case& c : cases) {
    // A fresh model for each case keeps one case's damage out of the next.
    ModelAsset model = SmallModel();
    c.spoil(model);
    std::string error;
    EXPECT_TRUE(EncodeGlb(model, SmallImages(), &error).empty()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace engine

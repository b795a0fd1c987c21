// "Export 3D" on the real scene, logic only: the written GLB, read back with the engine's
// own glTF reader, holds the mannequin, every part the scene shows and every placed
// accessory by name, accessories at their places, in metres with +y up whatever the
// model's turn, triangles facing out; a folder that cannot be written gives the failure
// pop-up and leaves no file behind.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/designcode/DesignCodeBridge.h"
#include "game/gallery/ModelExporter.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/DressMaterial.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/native/DesktopHost.h"
#include "platform/render/Renderer.h"
#include "platform/storage/ModelAsset.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Text.h"
#include "tests/game/data/SaveSceneFixture.h"

namespace game {
namespace {

using GV = GlobalVariables;
namespace fs = std::filesystem;

constexpr const char* kRotationHolder = "3dScene/Model/RotationHolder";
constexpr const char* kPopupText = "Canvas/Popup/Holder/Background/Image/Message";

// A design with every slot filled, a two-colour tiled pattern and accessories of both
// kinds on the top, the skirt and a sleeve.
designcode::DesignCodeData DecoratedDesign() {
  using namespace designcode;
  // The top must have sleeves of its own, because both sleeve slots below are filled from its
  // lists.
  const auto top = std::find_if(GV::listOfDressTops.begin(), GV::listOfDressTops.end(),
                                [](const auto& t) { return !t->listLeftSleeves.empty(); });
  const auto pattern = std::find_if(GV::listOfPatterns.begin(), GV::listOfPatterns.end(),
                                    [](const auto& p) { return p->numOfColors >= 2; });
  // The colour list has one entry for each colour of the pattern, all the same id: a pattern of
  // two colours gets two equal entries.
  const SurfaceCode surface{(*pattern)->id, 3, GV::listOfDetailMaps.front()->id,
                            std::vector<int>(std::size_t((*pattern)->numOfColors), GV::listOfColors.back()->id)};
  DesignCodeData design;
  design.top = {(*top)->id, surface};
  design.bottom = {GV::listOfDressBottoms.back()->id, surface};
  design.belt = {GV::listOfDressBelts.back()->id, surface};
  design.leftSleeve = PartCode{(*top)->listLeftSleeves.front()->id, surface};
  design.rightSleeve = PartCode{(*top)->listRightSleeves.front()->id, surface};
  // A ribbon wears the same patterned surface as the dress parts, a rhinestone a plain one with a
  // single accessory colour. The turn goes into both the rotation's y angle and the spin's z
  // angle, so each accessory gets its own orientation.
  const auto accessory = [&](bool rhinestone, int part, engine::Vector3 at, float turn) {
    AccessoryCode code;
    code.rhinestone = rhinestone;
    code.id = rhinestone ? GV::listOfRhinestones.front()->id : GV::listOfRibbons.back()->id;
    code.part = part;
    code.position = at;
    code.rotation = engine::Euler(20, turn, 10);
    code.spin = engine::Euler(0, 0, turn);
    code.scale = 2.5f;
    code.surface = rhinestone ? SurfaceCode{0, 1, 0, {GV::listOfColorsForAccessories.front()->id}} : surface;
    return code;
  };
  // Two ribbons and one rhinestone: these are the three names that raise the expected count from
  // six to nine.
  design.accessories = {accessory(false, 0, {0.05f, 1.35f, 0.1f}, 30), accessory(true, 1, {-0.1f, 0.8f, 0.2f}, 75),
                        accessory(false, 3, {0.2f, 1.38f, 0.02f}, 160)};
  return design;
}

// A null object counts as not shown, so the result of a Find can be passed straight in.
bool Shown(const engine::GameObject* object) {
  const auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
  return renderer && renderer->isActiveAndEnabled();
}

// Lists direct children only, shown or not; callers filter them. The path is taken below the
// rotation holder and must exist in the scene.
std::vector<engine::GameObject*> ChildrenOf(engine::SceneManager& scenes, const std::string& path) {
  const engine::Transform& parent = scenes.Find(std::string(kRotationHolder) + "/" + path)->transform();
  std::vector<engine::GameObject*> children;
  for (std::size_t i = 0; i < parent.childCount(); ++i) children.push_back(&parent.GetChild(i)->gameObject());
  return children;
}

// What the scene shows, by the names the file must use: the dress parts with a drawn
// renderer, and each placed accessory (whose "Model" child draws it) by its own name.
std::set<std::string> ShownNames(engine::SceneManager& scenes) {
  // The mannequin is expected in every export, so its name goes in without a look at its renderer.
  std::set<std::string> names{"Mannequin"};
  for (const char* group : {"DressTops", "DressBottoms", "DressBelts", "DressSleeves/DressLeftSleeves",
                            "DressSleeves/DressRightSleeves"}) {
    for (engine::GameObject* part : ChildrenOf(scenes, std::string("Dress/") + group)) {
      if (Shown(part)) names.insert(part->name());
    }
  }
  for (const char* kind : {"Ribbons", "Rhinestones"}) {
    for (engine::GameObject* placed : ChildrenOf(scenes, std::string("DecorationsCreated/") + kind)) {
      if (Shown(placed->Find("Model"))) names.insert(placed->name());
    }
  }
  return names;
}

// Six times the volume a closed mesh encloses: positive when its triangles face out.
double SignedVolume(const engine::ModelPrimitive& primitive) {
  // Each triangle adds the signed volume, times six, of the tetrahedron it forms with the origin;
  // what lies outside the mesh cancels out. For the corners (1,0,0), (0,1,0), (0,0,1) and the
  // origin, the slanted face adds 1 and the three faces through the origin add 0, giving 1 for a
  // volume of 1/6. Reversed winding flips the sign.
  double volume = 0;
  for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
    const glm::dvec3 a = primitive.positions[primitive.indices[i]], b = primitive.positions[primitive.indices[i + 1]],
                     c = primitive.positions[primitive.indices[i + 2]];
    volume += glm::dot(a, glm::cross(b, c));
  }
  return volume;
}

// The share of triangles whose winding agrees with their first corner's normal.
double NormalsAgreeing(const engine::ModelPrimitive& primitive) {
  // A triangle without area has a zero cross product and counts as disagreeing. A mesh without
  // triangles gives 0/0, which is not a number and fails the caller's "greater than" check.
  std::size_t agreeing = 0;
  for (std::size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
    const engine::Vector3 a = primitive.positions[primitive.indices[i]], b = primitive.positions[primitive.indices[i + 1]],
                          c = primitive.positions[primitive.indices[i + 2]];
    if (glm::dot(glm::cross(b - a, c - a), primitive.normals[primitive.indices[i]]) > 0) ++agreeing;
  }
  return double(agreeing) / double(primitive.indices.size() / 3);
}

engine::Matrix4x4 NodeMatrix(const engine::ModelNode& node) {
  return engine::TRS(node.position, node.rotation, node.scale);
}

// The matrices are indexed by column first, so column 3 holds the translation. The tolerance
// applies to each element by itself.
void ExpectNear(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected, const std::string& what) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f) << what;
  }
}

// Gives each test its own scratch folder for the exported pictures, and helpers that run an export
// to its end and read the file back.
class ModelExportSceneTest : public testing::SaveSceneFixture {
 protected:
  void SetUp() override {
    LoadMainScene();
    // mkdtemp replaces the six X characters in place, so it needs a writable string; root_ takes
    // its own copy of the resulting path before that string goes away.
    std::string pattern = (fs::temp_directory_path() / "atelier-export-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    UsePicturesFolder(root_ / "Pictures");
  }
  // The test framework calls this after a failed assertion in the test body too, so the exported
  // files do not pile up.
  void TearDown() override { fs::remove_all(root_); }

  // Replaces the engine's host with one that writes pictures to the given folder. It can be called
  // again within a test to send the next export elsewhere.
  void UsePicturesFolder(const fs::path& folder) {
    engine::DesktopHost::Options options;
    options.picturesFolder = folder;
    options.openSharedPictures = false;
    engine_.SetHost(std::make_unique<engine::DesktopHost>(std::move(options)));
  }

  /// Taps "Export 3D" and runs frames until it is done; the exporter's dump.
  nlohmann::json Export() {
    auto& exporter = *engine_.scenes().Find("ScriptsHolder")->GetComponent<ModelExporter>();
    exporter.ExportModel();
    nlohmann::json dump;
    // The export needs frames to finish, so one is run before each look at the state. The bound
    // keeps a stuck export from hanging the test; in that case the last dump, still busy, is
    // returned.
    for (int frame = 0; frame < 2000; ++frame) {
      Frames(1);
      exporter.DumpState(dump);
      if (!dump["modelExport"]["busy"].get<bool>()) break;
    }
    return dump["modelExport"];
  }

  std::shared_ptr<engine::ModelAsset> ExportAndRead() {
    const nlohmann::json result = Export();
    // EXPECT is used here because the ASSERT macros only work in functions that return void. A
    // file that could not be read therefore comes back as null, and the callers assert on the
    // pointer.
    EXPECT_FALSE(result["failed"].get<bool>());
    std::string error;
    auto model = engine::ReadGltfModel(result["file"].get<std::string>(), &error);
    EXPECT_TRUE(model) << error;
    return model;
  }

  std::string PopupText() { return engine_.scenes().Find(kPopupText)->GetComponent<engine::Text>()->text(); }

  // Looks through subfolders as well and matches any part of the name, so a leftover with another
  // ending is found too. The folder must exist, or the iterator throws.
  static bool HasExportFile(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().filename().string().find("Export3D") != std::string::npos) return true;
    }
    return false;
  }
  // Returns bare names of regular files; folders are walked through but not listed.
  static std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    }
    return files;
  }

  fs::path root_;
};

TEST_F(ModelExportSceneTest, EveryShownPartAndAccessoryComesBackAtItsPlace) {
  struct Case {
    const char* what;
    bool decorated;
  };
  // Both cases run in one scene, and the start design must come first because applying the
  // decorated one replaces it.
  for (const Case& c : {Case{"start design", false}, Case{"decorated design", true}}) {
    SCOPED_TRACE(c.what);
    if (c.decorated) {
      std::string problem;
      ASSERT_TRUE(designcode::ApplyDesign(DecoratedDesign(), &problem)) << problem;
    }
    const auto model = ExportAndRead();
    ASSERT_TRUE(model);
    std::set<std::string> names;
    // Only root nodes are collected, so a part placed below another node would be missing from the
    // set and fail the comparison.
    for (const int root : model->rootNodes) names.insert(model->nodes[std::size_t(root)].name);
    EXPECT_EQ(names, ShownNames(engine_.scenes()));
    // The fixed count catches what the comparison above cannot: a part that is absent from both
    // the scene and the file.
    EXPECT_EQ(names.size(), c.decorated ? 9u : 6u);  // mannequin, top, bottom, belt, two sleeves (+ three)

    // The file's frame: the turning holder undone, then half a turn so that the model faces +z.
    const engine::Matrix4x4 halfTurn = engine::TRS({0, 0, 0}, engine::Euler(0, 180, 0), {1, 1, 1});
    // The product applies from right to left: world to holder, then the half turn. With an
    // unturned holder at the origin, the point (0.2, 1, 0.1) becomes (-0.2, 1, -0.1).
    const engine::Matrix4x4 toFile =
        halfTurn * glm::inverse(engine_.scenes().Find(kRotationHolder)->transform().localToWorldMatrix());
    for (const auto& accessory : GV::dress->lisOfAccessories) {
      const int node = model->FindNode(accessory->refToModel->name());
      // Checked before the index is used, since a negative one would turn into a huge number in
      // the cast.
      ASSERT_GE(node, 0);
      // The node bears the placed object's name, but its matrix is that of the "Model" child,
      // which is what draws the accessory and may have a transform of its own.
      const engine::Matrix4x4 placed = accessory->refToModel->Find("Model")->transform().localToWorldMatrix();
      ExpectNear(NodeMatrix(model->nodes[std::size_t(node)]), toFile * placed, accessory->refToModel->name());
    }
    // Garments carry their maps, and a pattern of two colours its painted picture.
    for (const DressParts* part : {static_cast<DressParts*>(GV::dress->dressTop.get()),
                                   static_cast<DressParts*>(GV::dress->dressBottom.get()),
                                   static_cast<DressParts*>(GV::dress->sleeveLeft.get())}) {
      const int node = model->FindNode(part->refToModel->name());
      ASSERT_GE(node, 0) << part->refToModel->name();
      const auto& primitive = model->meshes[std::size_t(model->nodes[std::size_t(node)].mesh)].primitives.front();
      const engine::ModelMaterial& material = model->materials[std::size_t(primitive.material)];
      EXPECT_FALSE(material.normalTexture.empty()) << material.name;
      EXPECT_FALSE(material.occlusionTexture.empty()) << material.name;
      // The start design must have no base colour picture and the decorated one must have it, so
      // the expectation flips with the case.
      EXPECT_EQ(material.baseColorTexture.empty(), !c.decorated) << material.name;
    }
  }
  // A reverse search limited to position 0 tests for a prefix; the rest of the file name is left
  // open. The text is that of the last export, the decorated one.
  EXPECT_EQ(PopupText().rfind("3D MODEL SAVED AS " + root_.string() + "/Pictures/Atelier-Export3D-", 0), 0u)
      << PopupText();
  // The finished file belongs in the pictures folder alone, so the app's data folder must hold no
  // copy of it.
  EXPECT_FALSE(HasExportFile(engine_.data().folder()));
}

TEST_F(ModelExportSceneTest, TheFileIsInMetresUpYFacingOutAndTheSameWhateverTheTurn) {
  ASSERT_TRUE(designcode::ApplyDesign(DecoratedDesign()));
  const auto first = ExportAndRead();
  // Nothing but the holder's turn changes between the two exports, so any difference in the files
  // comes from the turn.
  engine_.scenes().Find(kRotationHolder)->transform().SetLocalEulerAngles({0, 137, 0});
  const auto turned = ExportAndRead();
  ASSERT_TRUE(first && turned);

  const engine::ModelPrimitive& body = first->meshes[std::size_t(first->nodes[0].mesh)].primitives.front();
  ASSERT_EQ(first->nodes[0].name, "Mannequin");
  // The starting values lie far outside any body height, so the first vertex replaces both.
  float low = 1e9f, high = -1e9f;
  for (const engine::Vector3& p : body.positions) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_NEAR(low, 0.0f, 0.01f);  // feet on the floor
  // Accepts 1.72 to 1.78. The same body written in centimetres would measure about 175 and fail.
  EXPECT_NEAR(high, 1.75f, 0.03f);
  EXPECT_GT(SignedVolume(body), 0.0);
  EXPECT_GT(NormalsAgreeing(body), 0.95);

  ASSERT_EQ(first->nodes.size(), turned->nodes.size());
  // Nodes are paired by index, so both exports must also write them in the same order. Matrices
  // and vertices are both compared, because a turn could leak into either of them.
  for (std::size_t i = 0; i < first->nodes.size(); ++i) {
    const std::string& name = first->nodes[i].name;
    ExpectNear(NodeMatrix(turned->nodes[i]), NodeMatrix(first->nodes[i]), name);
    const auto& a = first->meshes[std::size_t(first->nodes[i].mesh)].primitives.front().positions;
    const auto& b = turned->meshes[std::size_t(turned->nodes[i].mesh)].primitives.front().positions;
    // Equal sizes are required before the loop below, which reads both lists with one index.
    ASSERT_EQ(a.size(), b.size()) << name;
    float largest = 0;
    // Keeps the largest distance, so a mesh that moved gives one failure rather than one for each
    // vertex.
    for (std::size_t v = 0; v < a.size(); ++v) largest = std::max(largest, glm::length(a[v] - b[v]));
    EXPECT_LT(largest, 1e-4f) << name;
  }
}

TEST_F(ModelExportSceneTest, AFolderThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  // A file where the folder should be cannot be written into, whoever runs the test.
  fs::create_directories(root_ / "blocked");
  { std::ofstream(root_ / "blocked" / "Pictures") << "not a folder"; }
  // From here on the host's pictures folder is a path that names a plain file.
  UsePicturesFolder(root_ / "blocked" / "Pictures");
  const nlohmann::json result = Export();
  EXPECT_TRUE(result["failed"].get<bool>());
  EXPECT_EQ(result["file"], "");
  EXPECT_EQ(PopupText(), "COULD NOT SAVE THE 3D MODEL: THERE IS NO ROOM OR THE FOLDER CANNOT BE WRITTEN");
  // The one file allowed is the blocker itself. The walk starts at root_, so a partly written
  // model anywhere below it would fail this.
  EXPECT_EQ(FilesBelow(root_), std::vector<std::string>{"Pictures"});
  EXPECT_FALSE(HasExportFile(engine_.data().folder()));
}

}  // namespace
}  // namespace game

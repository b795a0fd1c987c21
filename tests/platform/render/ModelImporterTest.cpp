/*
 * Imports the packaged model into a scene and checks the resulting object tree: names, layers,
 * switches, materials, bones, pose and texture coordinates. The import runs once for the suite,
 * and its tests only read the shared tree, so a test that changed it would affect those after it.
 * The registry must be filled before the importer is looked up, and the target needs its layer
 * before the import runs. The last test uses an engine of its own to see how failed imports are
 * reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// The packaged dressed model, imported the way the main scene imports it.
class DressModelImport : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, which is why the engine and the root are static. The
  // paths under "inactive" and "renderersOff" start at the target object, just like those the
  // tests pass to Find.
  static void SetUpTestSuite() {
    engine_ = new Engine([] {
      EngineOptions options;
      options.resourcesDir = ATELIER_RESOURCES_DIR;
      return options;
    }());
    RegisterRenderComponents(engine_->registry());
    RegisterRenderResources(engine_->resources());
    root_ = &engine_->scenes().persistentScene().CreateObject("3dScene");
    // Set before the import so that the imported nodes take it over; the first test expects layer
    // 8 on the mannequin.
    root_->SetLayer(8);
    const SceneImporter* import = engine_->registry().FindImporter("model");
    ASSERT_NE(import, nullptr);
    (*import)(*engine_, *root_, nlohmann::json{{"kind", "model"}, {"path", "Models/Dress"}, {"node", "Model"},
                                               {"inactive", {"Model/ThumbDress"}},
                                               {"renderersOff", {"Model/RotationHolder/Dress"}}});
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  void SetUp() override {
    // A failed import leaves the target without children, so a missing "Model" means there is
    // nothing to test and the tests are skipped. The message relies on ATELIER_RESOURCES_DIR being
    // a string literal, joined to the one before it.
    if (!root_->Find("Model")) GTEST_SKIP() << "the generated model is not in " ATELIER_RESOURCES_DIR;
  }

  // Throws on a missing path, which GoogleTest reports as a failure of that test, so callers can
  // chain on the result without a null check.
  static GameObject& Require(const std::string& path) {
    GameObject* object = root_->Find(path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
  }

  static inline Engine* engine_ = nullptr;
  static inline GameObject* root_ = nullptr;
};

TEST_F(DressModelImport, NodesBecomeObjectsWithTheirNamesLayerAndSwitches) {
  for (const char* path : {"Model/RotationHolder/Mannequin", "Model/RotationHolder/Armature/Hips",
                           "Model/RotationHolder/Dress/DressTops", "Model/RotationHolder/Dress/DressSleeves/DressLeftSleeves",
                           "Model/Decorations", "Model/ThumbDecorations"}) {
    EXPECT_NE(root_->Find(path), nullptr) << path;
  }
  EXPECT_EQ(Require("Model/RotationHolder/Mannequin").layer(), 8);
  EXPECT_FALSE(Require("Model/ThumbDress").activeSelf());
  // The settings name just the Dress node, yet the renderers below it must be off too. The
  // mannequin beside it keeps its renderer on.
  for (auto* renderer : Require("Model/RotationHolder/Dress").GetComponentsInChildren<Renderer>(true)) {
    EXPECT_FALSE(renderer->enabled()) << renderer->gameObject().name();
  }
  EXPECT_TRUE(Require("Model/RotationHolder/Mannequin").GetComponent<SkinnedMeshRenderer>()->enabled());
}

TEST_F(DressModelImport, PartsCarryTheMaterialNamesTheGameLooksFor) {
  // Pairs each folder under Dress with the material name expected on its first child. The sleeves
  // sit one level deeper, so their folder is a path.
  const std::pair<const char*, const char*> parts[] = {{"DressTops", "Top"},
                                                       {"DressBottoms", "Bottom"},
                                                       {"DressBelts", "Belt"},
                                                       {"DressSleeves/DressLeftSleeves", "LeftSleeve"},
                                                       {"DressSleeves/DressRightSleeves", "RightSleeve"}};
  for (const auto& [folder, material] : parts) {
    const auto& holder = Require(std::string("Model/RotationHolder/Dress/") + folder);
    // Fatal, because GetChild(0) below needs a child to return.
    ASSERT_GT(holder.transform().childCount(), 0) << folder;
    auto* renderer = holder.transform().GetChild(0)->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr) << folder;
    ASSERT_FALSE(renderer->sharedMaterials().empty());
    EXPECT_EQ(renderer->sharedMaterials()[0]->name(), material) << folder;
  }
}

TEST_F(DressModelImport, BonesAreTheImportedJointsAndTheRestPoseIsTheFilePose) {
  auto* body = Require("Model/RotationHolder/Mannequin").GetComponent<SkinnedMeshRenderer>();
  ASSERT_FALSE(body->bones().empty());
  for (Transform* bone : body->bones()) ASSERT_NE(bone, nullptr);
  // With the joints where the file puts them nothing is deformed, so the drawn mesh must be the
  // shared mesh itself.
  EXPECT_EQ(body->drawnMesh(), body->sharedMesh());
}

TEST_F(DressModelImport, TheMannequinStandsUprightWithHerLeftHandAtMinusX) {
  const Vector3 head = Require("Model/RotationHolder/Armature/Hips/Spine/Chest/Neck/Head").transform().position();
  const Vector3 hips = Require("Model/RotationHolder/Armature/Hips").transform().position();
  // World positions are compared, so a model imported lying down or upside down fails here.
  EXPECT_GT(head.y, hips.y + 0.4f);
  const Vector3 leftHand =
      Require("Model/RotationHolder/Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftForearm/LeftHand")
          .transform()
          .position();
  EXPECT_LT(leftHand.x, -0.2f);
  const Bounds& body = Require("Model/RotationHolder/Mannequin").GetComponent<SkinnedMeshRenderer>()->sharedMesh()->bounds();
  // The feet must stand within 0.05 of y = 0 and the top must lie between 1.65 and 1.85, which
  // also catches a wrong import scale.
  EXPECT_NEAR(body.min().y, 0.0f, 0.05f);
  EXPECT_NEAR(body.max().y, 1.75f, 0.1f);
}

// Garment uvs run upright: the upper edge is at the top of the image, which is v = 1 here.
TEST_F(DressModelImport, TextureCoordinatesHaveTheirOriginAtTheBottomOfTheImage) {
  const auto& tops = Require("Model/RotationHolder/Dress/DressTops");
  const auto mesh = tops.transform().GetChild(0)->gameObject().GetComponent<SkinnedMeshRenderer>()->sharedMesh();
  const auto& vertices = mesh->vertices();
  const auto& uv = mesh->uv();
  ASSERT_EQ(uv.size(), vertices.size());
  // Both searches start at vertex 0 and move on strict comparisons, so among equal heights the
  // first vertex is kept.
  std::size_t highest = 0, lowest = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (vertices[i].y > vertices[highest].y) highest = i;
    if (vertices[i].y < vertices[lowest].y) lowest = i;
  }
  // An import that left v counting down from the top of the image would reverse this order.
  EXPECT_GT(uv[highest].y, uv[lowest].y);
}

TEST(ModelImport, AMissingModelOrNodeIsLoggedAndLeavesTheTargetEmpty) {
  EngineOptions options;
  options.resourcesDir = ATELIER_RESOURCES_DIR;
  Engine engine(options);
  RegisterRenderComponents(engine.registry());
  std::vector<std::string> errors;
  // Collects errors alone, so warnings or notes logged during the import do not disturb the count
  // below. The first import names a model that does not exist, the second gives no path at all;
  // each must log one error.
  SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  GameObject& target = engine.scenes().persistentScene().CreateObject("Target");
  const SceneImporter& import = *engine.registry().FindImporter("model");
  import(engine, target, {{"kind", "model"}, {"path", "Models/NoSuchModel"}});
  import(engine, target, {{"kind", "model"}});
  // Ends the capture before the vector it writes to goes out of scope.
  SetLogSink(nullptr);
  EXPECT_EQ(target.transform().childCount(), 0);
  ASSERT_EQ(errors.size(), 2u);
  // The message has to name the path, so that a wrong scene entry can be found from the log.
  EXPECT_NE(errors[0].find("Models/NoSuchModel"), std::string::npos);
}

}  // namespace
}  // namespace engine

/*
 * Builds in code the scene that game-logic tests run against. The constructor makes the engine,
 * resets the static registry, registers the render resources, then creates the materials, the
 * controllers and the model tree before it runs one frame, so that frame finds them in place.
 * Tests then advance time through Steps and can hang further objects into the tree with AddPart
 * and AddDecoration. RealSceneOptions stands apart: it only prepares engine options for fixtures
 * that load the packaged scene instead.
 */
#include "game/GameFixture.h"

#include <unistd.h>

#include "game/data/Parser.h"
#include "game/dress/MaterialMenager.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/pattern/PatternGenerator.h"
#include "platform/storage/Resources.h"

namespace game::testing {
namespace {

engine::EngineOptions Options(const std::filesystem::path& resources) {
  engine::EngineOptions options;
  options.resourcesDir = resources;
  options.dataDir = std::filesystem::temp_directory_path() / "atelier-game-tests";
  // Equal to the frame time that Steps passes to Frame; change both together, or a frame no longer
  // amounts to one fixed step.
  options.fixedFrameDelta = 0.02f;
  return options;
}

std::shared_ptr<engine::Mesh> Triangle() {
  auto mesh = std::make_shared<engine::Mesh>("triangle");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2}, 0);
  // One weight entry for each of the three vertices; the single identity bind pose below pairs
  // with the one bone that AddPart sets.
  mesh->SetBoneWeights({{}, {}, {}});
  mesh->SetBindposes({engine::Matrix4x4(1)});
  return mesh;
}

}  // namespace

engine::EngineOptions RealSceneOptions(const std::string& tag) {
  engine::EngineOptions options;
  options.resourcesDir = ATELIER_RESOURCES_DIR;
  // Call this only while a test is running, because current_test_info() is null outside one. The
  // process id keeps parallel test processes apart. The suite name is not part of the path, so
  // equally named tests of two suites with the same tag share it within one process.
  options.dataDir = std::filesystem::temp_directory_path() /
                    ("atelier-" + tag + "-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier user of the same path left behind; a missing folder is no error. The
  // folder is not created again here.
  std::filesystem::remove_all(*options.dataDir);
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  options.fixedFrameDelta = 1.0f / 60;
  return options;
}

GameFixture::GameFixture(std::filesystem::path resources) : engine_(Options(resources)) {
  GlobalVariables::ResetToDefaults();
  engine::RegisterRenderResources(engine_.resources());
  BuildMaterialsHolder();
  engine::GameObject& holder = scene().CreateObject("ScriptsHolder");
  holder.AddComponent<MenuMenager>();
  holder.AddComponent<MaterialMenager>();
  holder.AddComponent<ModelMenager>();
  holder.AddComponent<RotationOfModel>();
  BuildModel();
  Steps(1);  // the controllers' first frame: the registry gets its empty dress
}

// The body runs before engine_ is destroyed, so the registry is reset while the engine still
// exists.
GameFixture::~GameFixture() { GlobalVariables::ResetToDefaults(); }

std::filesystem::path GameFixture::DefaultResources() { return ATELIER_TEST_DATA_DIR "/game/Resources"; }

engine::Scene& GameFixture::scene() { return engine_.scenes().persistentScene(); }

// Both lookups are dereferenced unchecked, so the ScriptsHolder made in the constructor must still
// be there.
MaterialMenager& GameFixture::queue() { return *scene().Find("ScriptsHolder")->GetComponent<MaterialMenager>(); }

// The constructor does not call this, so a test that needs catalog entries has to do it first.
void GameFixture::LoadCatalogs() { Parser::ParseXMLS(); }

void GameFixture::Steps(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(0.02f);
}

std::shared_ptr<engine::Material> GameFixture::NamedMaterial(const std::string& name, const std::string& shader) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetName(name);
  return material;
}

void GameFixture::BuildMaterialsHolder() {
  auto* renderer = scene().CreateObject("MaterialsHolder").AddComponent<engine::MeshRenderer>();
  // The null keeps index 2 empty, which leaves StandardSpecularSetupCullOff at index 3 and
  // RhinestoneShader at index 4.
  renderer->SetSharedMaterials({NamedMaterial("PatternRGB", std::string(engine::PatternGenerator::kShaderName)),
                                NamedMaterial("StandardSpecularSetup", "StandardSpecular"), nullptr,
                                NamedMaterial("StandardSpecularSetupCullOff", "StandardSpecularCullOff"),
                                NamedMaterial("RhinestoneShader", "Rhinestone")});
}

engine::GameObject& GameFixture::AddPart(engine::GameObject& parent, const std::string& name,
                                         const std::string& material) {
  engine::GameObject& part = scene().CreateObject(name);
  part.SetParent(&parent, false);
  auto* renderer = part.AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(Triangle());
  renderer->SetBones({&parent.transform()});
  // Index 0 is the fabric with the default Lit shader and index 1 the part's own material; both
  // are new objects for each part, as is the mesh.
  renderer->SetSharedMaterials({NamedMaterial("Fabric"), NamedMaterial(material)});
  return part;
}

engine::GameObject& GameFixture::AddDecoration(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& decoration = scene().CreateObject(name);
  decoration.SetParent(&parent, false);
  engine::GameObject& model = scene().CreateObject("Model");
  model.SetParent(&decoration, false);
  auto* renderer = model.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(Triangle());
  renderer->SetSharedMaterial(NamedMaterial(name + "Material"));
  // The collider takes the very mesh the renderer shows; a second Triangle() call would make a
  // separate one.
  model.AddComponent<engine::MeshCollider>()->SetSharedMesh(renderer->sharedMesh());
  return decoration;
}

void GameFixture::BuildModel() {
  engine::GameObject& root = scene().CreateObject("3dScene");
  engine::GameObject& model = scene().CreateObject("Model");
  model.SetParent(&root, false);
  auto child = [&](engine::GameObject& parent, const std::string& name) -> engine::GameObject& {
    engine::GameObject& object = scene().CreateObject(name);
    object.SetParent(&parent, false);
    return object;
  };
  engine::GameObject& rotation = child(model, "RotationHolder");
  engine::GameObject& dress = child(rotation, "Dress");
  engine::GameObject& thumbs = child(model, "ThumbDress");
  struct Section {
    std::string folder;
    std::vector<std::string> parts;
    std::vector<std::string> thumbs;
    std::string material;
  };
  // The sleeve sections list no thumbnails because left and right share one set, added after the
  // loop.
  const Section sections[] = {
      {"DressBottoms", {"SkirtA", "SkirtB"}, {"SkirtA", "SkirtB"}, "Bottom"},
      {"DressBelts", {"BeltA"}, {"BeltA"}, "Belt"},
      {"DressSleeves/DressLeftSleeves", {"Puff_L", "Long_L"}, {}, "LeftSleeve"},
      {"DressSleeves/DressRightSleeves", {"Puff_R", "Long"}, {}, "RightSleeve"},
      {"DressTops", {"Corset", "Halter"}, {"Corset", "Halter"}, "Top"},
  };
  for (const Section& section : sections) {
    engine::GameObject* holder = &dress;
    std::string path;
    // Walks the folder path one name at a time, reusing holders that exist.
    // "DressSleeves/DressLeftSleeves" has 29 characters: the first pass takes 0 to 12 and sets
    // start to 13, the second finds no further slash, takes the rest and sets start to 30, which
    // ends the loop. The right sleeves then find DressSleeves already made.
    for (std::size_t start = 0; start <= section.folder.size();) {
      const std::size_t slash = std::min(section.folder.find('/', start), section.folder.size());
      const std::string step = section.folder.substr(start, slash - start);
      engine::GameObject* existing = holder->Find(step);
      holder = existing ? existing : &child(*holder, step);
      start = slash + 1;
    }
    for (const std::string& part : section.parts) AddPart(*holder, part, section.material);
    // Thumbnails are grouped by the first name alone; without a slash, find gives npos and substr
    // keeps the whole folder.
    const std::string thumbFolder = section.folder.substr(0, section.folder.find('/'));
    engine::GameObject* thumbHolder = thumbs.Find(thumbFolder);
    if (!thumbHolder) thumbHolder = &child(thumbs, thumbFolder);
    for (const std::string& thumb : section.thumbs) child(*thumbHolder, thumb);
  }
  // Exists because the loop makes the thumbnail holder even for a section with no thumbnails; the
  // dereference relies on that.
  engine::GameObject& sleeveThumbs = *thumbs.Find("DressSleeves");
  child(sleeveThumbs, "Puff");
  child(sleeveThumbs, "Long");
  engine::GameObject& decorations = child(model, "Decorations");
  engine::GameObject& thumbDecorations = child(model, "ThumbDecorations");
  // Each name is used in both trees, so an accessory and its thumbnail can be matched by name.
  for (const char* name : {"Bow", "Rose", "Gem"}) {
    AddDecoration(decorations, name);
    child(thumbDecorations, name);
  }
}

}  // namespace game::testing

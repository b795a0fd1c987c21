#pragma once
// A logic-only engine with the scene objects the design model looks up, built in code:
// the controllers on "ScriptsHolder", the shared materials on "MaterialsHolder", and
// under "3dScene"/"Model" the dress parts, thumbnails and decorations that the fixture
// catalogs (tests/data/game/Resources/XML) name. The registry is reset around each test,
// and the first frame has run (the registry holds an empty dress).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Material;
class Scene;
}  // namespace engine

namespace game {
class MaterialMenager;
}

namespace game::testing {

/// Engine options of the fixtures that load the real main scene: the packaged resources, an
/// emptied scratch data folder of its own per process and test ("atelier-<tag>-..."), a
/// 1080 × 1920 screen and fixed frames of 1/60 s.
engine::EngineOptions RealSceneOptions(const std::string& tag);

class GameFixture : public ::testing::Test {
 public:
  /// Fixture resources, or another folder (a corrupted copy, for instance).
  explicit GameFixture(std::filesystem::path resources = DefaultResources());
  ~GameFixture() override;

  static std::filesystem::path DefaultResources();

  engine::Engine& engine() { return engine_; }
  engine::Scene& scene();
  MaterialMenager& queue();
  /// Reads the fixture catalogs into the registry.
  void LoadCatalogs();
  /// Runs frames of 0.02 s: one fixed step each.
  void Steps(int count);

  /// An object under `parent` with a skinned renderer (one triangle, one bone) and a material.
  engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name, const std::string& material);
  /// A placed-accessory-like object: "Model" child with mesh renderer and material.
  engine::GameObject& AddDecoration(engine::GameObject& parent, const std::string& name);
  /// A named material with a shader.
  static std::shared_ptr<engine::Material> NamedMaterial(const std::string& name, const std::string& shader = "Lit");

 private:
  void BuildMaterialsHolder();
  void BuildModel();

  engine::Engine engine_;
};

}  // namespace game::testing

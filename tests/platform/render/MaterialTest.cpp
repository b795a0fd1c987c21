/*
 * Checks how a material stores its properties and how renderers share or copy materials. The first
 * tests use a Material alone; reading one from scene data also needs an engine with a resources
 * folder, because textures are named by path. The renderer tests follow one rule: renderers draw
 * with a common material until material() is called, which gives that renderer its own copy, and
 * sharedMaterial() returns that copy from then on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

TEST(Material, UnsetPropertiesReadAsTheShaderDefaults) {
  const Material material;
  EXPECT_EQ(material.shaderName(), Material::kDefaultShader);
  EXPECT_EQ(material.color(), Color(1));
  EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0);
  EXPECT_EQ(material.mainTexture(), nullptr);
  EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(1, 1));
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST(Material, ACopyChangesIndependently) {
  Material original;
  original.SetColor({1, 0, 0, 1});
  original.SetTextureScale("_MainTex", {2, 3});
  original.EnableKeyword("SHINY");
  Material copy(original);
  // Colour, texture scale and keywords are each changed in the copy, since sharing any one of them
  // would show up in the original.
  copy.SetColor({0, 1, 0, 1});
  copy.SetTextureScale("_MainTex", {4, 4});
  copy.DisableKeyword("SHINY");
  EXPECT_EQ(original.color(), Color(1, 0, 0, 1));
  EXPECT_EQ(original.GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_TRUE(original.IsKeywordEnabled("SHINY"));
  EXPECT_FALSE(copy.IsKeywordEnabled("SHINY"));
}

TEST(Material, ReadsItsDescriptionFromSceneData) {
  EngineOptions options;
  options.resourcesDir = ATELIER_RESOURCES_DIR;
  Engine engine(options);
  // The _MainTex_ST entry packs scale and offset together: the first two numbers are the scale (2,
  // 3), the last two the offset (0.5, 0.25). The last entry names a texture that does not exist.
  const nlohmann::json entry = {{"name", "Satin"},
                                {"shader", "Fabric"},
                                {"keywords", {"_NORMALMAP"}},
                                {"_Color", {1, 0.5, 0.25}},
                                {"_SpecColor", "#336699"},
                                {"_Glossiness", 0.75},
                                {"_MainTex", "Textures/BlackTexture"},
                                {"_MainTex_ST", {2, 3, 0.5, 0.25}},
                                {"_BumpMap", "Textures/NoSuchMap"}};
  // Registration comes before ReadSettings, which has texture paths to resolve.
  RegisterRenderResources(engine.resources());
  Material material;
  material.ReadSettings(ComponentSettings(engine, entry, "test scene"));
  EXPECT_EQ(material.name(), "Satin");
  EXPECT_EQ(material.shaderName(), "Fabric");
  EXPECT_TRUE(material.IsKeywordEnabled("_NORMALMAP"));
  // The settings give three components, and the missing alpha becomes 1.
  EXPECT_EQ(material.color(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_NEAR(material.GetColor("_SpecColor").b, 0x99 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(material.GetFloat("_Glossiness"), 0.75f);
  ASSERT_NE(material.mainTexture(), nullptr);
  EXPECT_GT(material.mainTexture()->width(), 0);
  EXPECT_EQ(material.GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
  // A texture that cannot be found leaves the property null, and the rest of the description is
  // still read.
  EXPECT_EQ(material.GetTexture("_BumpMap"), nullptr);
}

class RendererMaterials : public ::testing::Test {
 protected:
  // The renderer belongs to an object in the persistent scene, so the reference lasts as long as
  // the fixture's engine.
  MeshRenderer& AddRenderer(const std::string& name) {
    return *engine_.scenes().persistentScene().CreateObject(name).AddComponent<MeshRenderer>();
  }
  Engine engine_;
};

TEST_F(RendererMaterials, OwnCopiesLeaveTheSharedMaterialAlone) {
  auto shared = std::make_shared<Material>();
  MeshRenderer& a = AddRenderer("A");
  MeshRenderer& b = AddRenderer("B");
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  // This first call to material() makes the copy. The red goes into it, while the shared material
  // and renderer B stay white.
  a.material()->SetColor({1, 0, 0, 1});
  EXPECT_EQ(shared->color(), Color(1));
  EXPECT_EQ(b.sharedMaterial()->color(), Color(1));
  EXPECT_EQ(a.sharedMaterial()->color(), Color(1, 0, 0, 1));
  // Both calls must return the same pointer; a new copy per call would lose changes made through
  // an earlier one.
  EXPECT_EQ(a.material(), a.materials()[0].get()) << "the copy is made once";
}

TEST_F(RendererMaterials, AClonedRendererMakesItsOwnCopiesToo) {
  MeshRenderer& original = AddRenderer("Original");
  original.SetSharedMaterial(std::make_shared<Material>());
  original.material()->SetColor({0, 0, 1, 1});
  GameObject& clone = engine_.scenes().persistentScene().Instantiate(original.gameObject());
  auto* copy = clone.GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  // Right after cloning both renderers point at the original's own blue copy. The clone must split
  // off at its first material() call, or the green set below would recolour the original.
  EXPECT_EQ(copy->sharedMaterial(), original.sharedMaterial());
  copy->material()->SetColor({0, 1, 0, 1});
  EXPECT_EQ(original.material()->color(), Color(0, 0, 1, 1));
}

TEST_F(RendererMaterials, SceneSettingsGiveOneMaterialPerSlot) {
  // The inner double braces make each material an object with one key, so the list around them is
  // an array of two slots.
  const nlohmann::json entry = {{"materials", {{{"_Color", "#FF0000"}}, {{"shader", "Unlit"}}}}};
  MeshRenderer& renderer = AddRenderer("R");
  renderer.Configure(ComponentSettings(engine_, entry, "test scene"));
  ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
  EXPECT_EQ(renderer.sharedMaterials()[0]->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(renderer.sharedMaterials()[1]->shaderName(), "Unlit");
}

}  // namespace
}  // namespace engine

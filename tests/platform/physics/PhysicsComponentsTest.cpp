/*
 * Checks that colliders described in scene-file JSON, or added to an object by type name, end up
 * in the physics world with their settings applied. The test class registers the component types
 * before a test body runs, since both routes name the types by string. Rays cast into the scene
 * then show the resulting shape, position and layer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneFile.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsFixture.h"

namespace engine {
namespace {

class PhysicsComponentsTest : public ::testing::Test, protected testing::PhysicsFixture {
 protected:
  // The PhysicsFixture base is constructed before this body runs, so the engine and its registry
  // already exist.
  PhysicsComponentsTest() { RegisterPhysicsComponents(engine().registry()); }

  GameObject& Build(const char* objectJson) {
    GameObject* built = scenefile::Build(engine(), scene(), nlohmann::json::parse(objectJson), nullptr, "test");
    EXPECT_NE(built, nullptr);
    return *built;
  }
};

TEST_F(PhysicsComponentsTest, SceneFileSettingsShapeTheColliders) {
  GameObject& box = Build(R"({"name": "Card", "position": [0, 0, 5], "layer": 10,
      "components": [{"type": "BoxCollider", "center": [0, 0, 1], "size": [1, 1, 3], "isTrigger": true}]})");
  GameObject& sphere = Build(R"({"name": "Ball", "position": [4, 0, 5],
      "components": [{"type": "SphereCollider", "center": [0, 0, -1], "radius": 2}]})");
  GameObject& gem = Build(R"({"name": "Gem", "components": [{"type": "MeshCollider", "convex": true}]})");

  const auto* card = box.GetComponent<BoxCollider>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isTrigger());
  RaycastHit hit;
  // The mask lets through layer 10 alone, so a hit also proves that the layer in the JSON was
  // applied.
  ASSERT_TRUE(physics().Raycast(Ray(vec3::zero, vec3::forward), 100, 1u << 10, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);  // 5 + 1 - 3 / 2
  // At x = 4 the ray passes the box, which spans x from -0.5 to 0.5, and can only meet the sphere.
  ASSERT_TRUE(physics().Raycast(Ray({4, 0, 0}, vec3::forward), 100, PhysicsWorld::kAllLayers, &hit));
  EXPECT_EQ(hit.gameObject, &sphere);
  EXPECT_NEAR(hit.distance, 2, 1e-3f);  // 5 - 1 - 2
  ASSERT_NE(gem.GetComponent<MeshCollider>(), nullptr);
  EXPECT_TRUE(gem.GetComponent<MeshCollider>()->convex());
}

TEST_F(PhysicsComponentsTest, ScriptsCreateCollidersByName) {
  GameObject& object = Object("Target", {0, 0, 3});
  ASSERT_NE(object.AddComponent("BoxCollider"), nullptr);
  EXPECT_TRUE(physics().Raycast(Ray(vec3::zero, vec3::forward), 100, PhysicsWorld::kAllLayers));
}

}  // namespace
}  // namespace engine

/*
 * Checks skinning on the CPU side, without a device, using a strip of three vertices and two
 * bones. Tests pose the bones through their transforms and then compare BakeMesh, which fills a
 * mesh given by the caller, with drawnMesh, which returns the mesh to be drawn. At rest that is
 * the shared mesh; once posed it is a separate one, remade when the pose changes.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// A two-bone strip: vertex 0 follows bone 0, vertex 2 bone 1, vertex 1 half of each.
class SkinnedStrip : public ::testing::Test {
 protected:
  SkinnedStrip() {
    Scene& scene = engine_.scenes().persistentScene();
    GameObject& root = scene.CreateObject("Root");
    // The root is off the origin so that a result wrongly given in world space would show: baked
    // vertices are expected relative to the root.
    root.transform().SetPosition({0, 1, 0});
    lower_ = &scene.CreateObject("Lower");
    lower_->SetParent(&root, false);
    upper_ = &scene.CreateObject("Upper");
    upper_->SetParent(lower_, false);
    upper_->transform().SetLocalPosition({0, 1, 0});
    auto mesh = std::make_shared<Mesh>("Strip");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetTriangles({0, 1, 2}, 0);
    // Each entry holds four bone indices and then their four weights; unused slots have weight 0.
    mesh->SetBoneWeights({{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}});
    // Bind poses take the mesh (authored at the root) into each bone's space.
    mesh->SetBindposes({Translate(0, 0, 0), Translate(0, -1, 0)});
    renderer_ = root.AddComponent<SkinnedMeshRenderer>();
    renderer_->SetSharedMesh(mesh);
    renderer_->SetBones({&lower_->transform(), &upper_->transform()});
  }

  static Matrix4x4 Translate(float x, float y, float z) { return TRS({x, y, z}, kIdentity, vec3::one); }

  Engine engine_{EngineOptions{}};
  GameObject* lower_ = nullptr;
  GameObject* upper_ = nullptr;
  SkinnedMeshRenderer* renderer_ = nullptr;
};

TEST_F(SkinnedStrip, TheRestPoseDrawsTheSharedMeshItself) {
  EXPECT_EQ(renderer_->drawnMesh(), renderer_->sharedMesh());
}

TEST_F(SkinnedStrip, TheDrawnShapeIsTheBakedShapeForEveryPose) {
  const Quaternion bends[] = {AngleAxis(90, vec3::forward), AngleAxis(-35, vec3::right), AngleAxis(10, vec3::up)};
  for (const Quaternion& bend : bends) {
    upper_->transform().SetLocalRotation(bend);
    lower_->transform().SetLocalPosition({0.25f, 0, 0});
    Mesh baked;
    renderer_->BakeMesh(baked);
    const auto drawn = renderer_->drawnMesh();
    // The posed shape must be a mesh of its own, or posing one renderer would deform every user of
    // the shared mesh.
    ASSERT_NE(drawn, renderer_->sharedMesh());
    ASSERT_EQ(drawn->vertices().size(), baked.vertices().size());
    for (std::size_t i = 0; i < baked.vertices().size(); ++i) {
      EXPECT_LT(glm::distance(drawn->vertices()[i], baked.vertices()[i]), 1e-6f) << "vertex " << i;
    }
    EXPECT_EQ(drawn->GetTriangles(0), renderer_->sharedMesh()->GetTriangles(0));
  }
}

// Vertex 2 at (0, 2, 0) is (0, 1, 0) in the upper bone's space. A quarter turn makes it (-1, 0,
// 0), and the bone's place at (0, 1, 0) brings it to (-1, 1, 0). Vertex 1 sits at that bone's
// origin, so both of its bones agree on where it goes.
TEST_F(SkinnedStrip, BonesMoveTheirVerticesByTheirWeights) {
  upper_->transform().SetLocalRotation(AngleAxis(90, vec3::forward));  // tip turns towards -x
  Mesh baked;
  renderer_->BakeMesh(baked);
  EXPECT_LT(glm::distance(baked.vertices()[0], Vector3(0, 0, 0)), 1e-5f);
  EXPECT_LT(glm::distance(baked.vertices()[2], Vector3(-1, 1, 0)), 1e-5f);
  EXPECT_LT(glm::distance(baked.vertices()[1], Vector3(0, 1, 0)), 1e-5f);  // the joint itself stays
  EXPECT_LT(glm::distance(baked.normals()[2], Vector3(0, 0, -1)), 1e-5f);   // turning about z keeps it
}

TEST_F(SkinnedStrip, TheSkinnedShapeIsRemadeOnlyWhenThePoseChanges) {
  upper_->transform().SetLocalRotation(AngleAxis(30, vec3::forward));
  const auto first = renderer_->drawnMesh();
  // The number is saved now because a later call may remake the same mesh object, and then first
  // would show the new version.
  const std::uint64_t version = first->version();
  EXPECT_EQ(renderer_->drawnMesh()->version(), version);
  upper_->transform().SetLocalRotation(AngleAxis(60, vec3::forward));
  EXPECT_GT(renderer_->drawnMesh()->version(), version);
}

// The remaining weights are not scaled back up to 1. Vertex 1 keeps half of (0, 1, 0), which is
// (0, 0.5, 0), and vertex 2, which had only the missing bone, falls to the origin.
TEST_F(SkinnedStrip, AMissingBoneLeavesItsWeightOut) {
  renderer_->SetBones({&lower_->transform(), nullptr});
  Mesh baked;
  renderer_->BakeMesh(baked);
  EXPECT_LT(glm::distance(baked.vertices()[1], Vector3(0, 0.5f, 0)), 1e-5f);
  EXPECT_LT(glm::distance(baked.vertices()[2], Vector3(0, 0, 0)), 1e-5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks that the helper bakes the current pose of a skinned part into a plain mesh for the part's
 * collider. The fixture builds a small part with two bones and runs one frame, in which the helper
 * sets itself up. A test then raises forceUpdate, runs frames and reads the helper's mesh; the
 * rebuild lowers the flag again. On an object without renderer and collider the helper makes no
 * mesh.
 */
#include <gtest/gtest.h>

#include "game/model/SkinnedCollisionHelper.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

// A part with two bones: vertex 0 follows bone 0 alone, vertex 1 is split half and half,
// vertex 2 has a zero-weight influence on bone 1 besides its full weight on bone 0.
class SkinnedCollisionHelperTest : public ::testing::Test, public engine::testing::EngineFixture {
 protected:
  SkinnedCollisionHelperTest() {
    // The offset makes the coordinate space visible: the mesh has to hold positions relative to
    // the part, so world results come out one lower in z.
    part.transform().SetLocalPosition({0, 0, 1});
    bone0.transform().SetLocalPosition({1, 0, 0});
    bone1.transform().SetLocalPosition({0, 2, 0});
    auto mesh = std::make_shared<engine::Mesh>("part");
    mesh->SetVertices({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}});
    mesh->SetTriangles({0, 1, 2}, 0);
    // The first four numbers are bone indices and the next four their weights; unused places have
    // weight 0, so their index does not count.
    engine::BoneWeight only0{{0, 0, 0, 0}, {1, 0, 0, 0}};
    engine::BoneWeight half{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
    engine::BoneWeight zeroOn1{{1, 0, 0, 0}, {0, 1, 0, 0}};
    mesh->SetBoneWeights({only0, half, zeroOn1});
    // Bind poses: bone 0 was at the origin, bone 1 at (0, 1, 0).
    mesh->SetBindposes({engine::Matrix4x4(1), glm::translate(engine::Matrix4x4(1), engine::Vector3(0, -1, 0))});
    // Renderer, mesh, bones and collider are all in place before the frame in which the helper
    // looks for them.
    auto* renderer = part.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({&bone0.transform(), &bone1.transform()});
    collider = part.AddComponent<engine::MeshCollider>();
    helper = part.AddComponent<SkinnedCollisionHelper>();
    Frames(1);
  }

  // These initialisers run before the constructor body, so the objects already exist when it moves
  // them.
  engine::GameObject& part = scene().CreateObject("Part");
  engine::GameObject& bone0 = scene().CreateObject("Bone0");
  engine::GameObject& bone1 = scene().CreateObject("Bone1");
  engine::MeshCollider* collider = nullptr;
  SkinnedCollisionHelper* helper = nullptr;
};

TEST_F(SkinnedCollisionHelperTest, PosesEachVertexByItsWeightedBones) {
  helper->forceUpdate = true;
  Frames(1);
  ASSERT_EQ(collider->sharedMesh(), helper->mesh);
  const auto& v = helper->mesh->vertices();
  // World positions minus the part's own offset (0, 0, 1).
  EXPECT_EQ(v[0], engine::Vector3(1, 0, -1)) << "one influence: exactly the bone's move";
  // Vertex 1 starts at (1, 1, 1). Bone 0 takes it to (2, 1, 1); bone 1 has moved from y = 1 to y =
  // 2 and takes it to (1, 2, 1). The average is (1.5, 1.5, 1), and less the part's offset (1.5,
  // 1.5, 0).
  EXPECT_EQ(v[1], engine::Vector3(0.5f * 2 + 0.5f * 1, 0.5f * 1 + 0.5f * 2, 0)) << "half and half";
  EXPECT_EQ(v[2], engine::Vector3(3, 0, -1)) << "the zero weight adds nothing";
  EXPECT_EQ(helper->nodeWeights[1].weights.size(), 1u) << "zero weights are skipped at set-up";
}

TEST_F(SkinnedCollisionHelperTest, RebuildsOncePerRaise) {
  helper->forceUpdate = true;
  // Two raises before a frame count as one: no second rebuild may follow in the later frames.
  helper->forceUpdate = true;
  // The version reveals a rebuild even when the pose, and with it the vertices, is unchanged.
  const auto before = helper->mesh->version();
  Frames(1);
  const auto afterOne = helper->mesh->version();
  EXPECT_GT(afterOne, before);
  Frames(3);
  EXPECT_EQ(helper->mesh->version(), afterOne) << "no rebuild without a raise";
  EXPECT_FALSE(helper->forceUpdate);
}

TEST_F(SkinnedCollisionHelperTest, FollowsTheBonesAtTheMomentOfTheRaise) {
  // Back at its bind position, bone 0 leaves vertex 0 at the world origin, which is (0, 0, -1) as
  // seen from the part.
  bone0.transform().SetLocalPosition({0, 0, 0});
  helper->forceUpdate = true;
  Frames(1);
  EXPECT_EQ(helper->mesh->vertices()[0], engine::Vector3(0, 0, -1));
}

TEST(SkinnedCollisionHelperWithoutParts, StaysInert) {
  engine::testing::EngineFixture fixture;
  auto* helper = fixture.scene().CreateObject("Empty").AddComponent<SkinnedCollisionHelper>();
  helper->forceUpdate = true;
  fixture.Frames(2);
  EXPECT_EQ(helper->mesh, nullptr);
}

}  // namespace
}  // namespace game

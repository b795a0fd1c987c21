/*
 * Checks ray and line queries against box, sphere and mesh colliders: which object is reported, at
 * what distance, and with which normal and triangle index. The tests place shapes mostly on the +z
 * axis and cast from the origin, so the expected distances are simple sums. HitDistance reduces a
 * query to one number where nothing else matters. Only the destruction test steps the engine;
 * elsewhere a change of pose, setting or mesh has to show in the very next cast.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "platform/physics/PhysicsFixture.h"

namespace engine {
namespace {

using testing::CubeMesh;
using testing::SquareMesh;

constexpr float kInfinity = PhysicsWorld::kUnlimited;
constexpr std::uint32_t kAll = PhysicsWorld::kAllLayers;
// Most boxes below are cubes of side 1 centred at z = 5, which this ray enters at 5 - 0.5 = 4.5.
const Ray kForwardRay(vec3::zero, vec3::forward);

class PhysicsQueryTest : public ::testing::Test, protected testing::PhysicsFixture {
 protected:
  /// Distance of the closest hit along `ray`, or -1 when nothing is hit.
  float HitDistance(const Ray& ray = kForwardRay, float maxDistance = kInfinity, std::uint32_t mask = kAll) {
    // A miss can be told from a hit because a distance along the ray is not negative.
    RaycastHit hit;
    return physics().Raycast(ray, maxDistance, mask, &hit) ? hit.distance : -1;
  }
};

struct MaskCase {
  const char* name;
  std::uint32_t mask;
  const char* expected;  // name of the object hit, "" for none
};
// Names the case in test listings and failure messages.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class LayerMaskTest : public PhysicsQueryTest, public ::testing::WithParamInterface<MaskCase> {};

// Both boxes lie on the ray, layer 8 in front of layer 9, so the name found shows what the mask
// let through. With 1u << 9 the nearer box must be skipped rather than block the ray; with both
// bits set the nearer one wins.
TEST_P(LayerMaskTest, MaskSelectsLayers) {
  Box("Dress", {0, 0, 5}, vec3::one, 8);
  Box("Accessory", {0, 0, 8}, vec3::one, 9);
  RaycastHit hit;
  const bool found = physics().Raycast(kForwardRay, kInfinity, GetParam().mask, &hit);
  // The hit is read only after a successful cast; a miss compares as the empty name.
  EXPECT_EQ(found ? hit.gameObject->name() : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMaskTest,
    ::testing::Values(MaskCase{"Layer8", 1u << 8, "Dress"}, MaskCase{"Layer9SkipsNearer8", 1u << 9, "Accessory"},
                      MaskCase{"Both", (1u << 8) | (1u << 9), "Dress"}, MaskCase{"All", kAll, "Dress"},
                      MaskCase{"OtherLayer", 1u << 10, ""}, MaskCase{"Empty", 0, ""},
                      MaskCase{"Layer31", 1u << 31, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, ClosestHitReportsPointNormalAndObject) {
  // The far box is created first, so the near-to-far order expected below cannot come from
  // creation order.
  Box("Far", {0, 0, 10}, vec3::one);
  BoxCollider& nearBox = Box("Near", {0, 0, 5}, vec3::one);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kForwardRay, kInfinity, kAll, &hit));
  EXPECT_EQ(hit.collider, &nearBox);
  EXPECT_EQ(hit.gameObject, &nearBox.gameObject());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // A box has no triangles to number, so the index is -1; the mesh test further down expects 0 or
  // 1.
  EXPECT_EQ(hit.triangleIndex, -1);

  const auto all = physics().RaycastAll(kForwardRay, kInfinity, kAll);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "Near");
  EXPECT_EQ(all[1].gameObject->name(), "Far");
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, RaycastAllGivesOneHitPerMeshCollider) {
  MeshCollider& cube = *Object("Cube", {0, 0, 5}).AddComponent<MeshCollider>();
  cube.SetSharedMesh(CubeMesh());
  const auto all = physics().RaycastAll(kForwardRay, kInfinity, kAll);
  ASSERT_EQ(all.size(), 1u);  // both faces are crossed; the entry counts
  // The cube has side 2, so its faces lie at z = 4 and z = 6.
  EXPECT_NEAR(all[0].distance, 4.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, MaxDistanceCutsOff) {
  Box("Box", {0, 0, 5}, vec3::one);  // front face at 4.5
  // The limit falls 0.1 short of the face here and 0.1 past it in the next line.
  EXPECT_EQ(HitDistance(kForwardRay, 4.4f), -1);
  EXPECT_NEAR(HitDistance(kForwardRay, 4.6f), 4.5f, 1e-4f);
  EXPECT_NEAR(HitDistance(kForwardRay, 500), 4.5f, 1e-4f);
  // Unlimited in either spelling, and still precise.
  EXPECT_NEAR(HitDistance(kForwardRay, kInfinity), 4.5f, 1e-4f);
  // Adding 4.5 to a number this large would be lost to float rounding, so the result must not
  // depend on the far end of the ray.
  EXPECT_NEAR(HitDistance(kForwardRay, std::numeric_limits<float>::max()), 4.5f, 1e-4f);
  EXPECT_NEAR(HitDistance(kForwardRay, 1e30f), 4.5f, 1e-4f);
  EXPECT_EQ(HitDistance(kForwardRay, 0), -1);
}

TEST_F(PhysicsQueryTest, FarOriginKeepsPrecision) {
  Box("Box", {0, 0, 5}, vec3::one);
  // Floats near 100000 are about 0.008 apart, hence the looser tolerance.
  EXPECT_NEAR(HitDistance(Ray({0, 0, -1e5f}, vec3::forward)), 1e5f + 4.5f, 0.01f);
  EXPECT_EQ(HitDistance(Ray({0, 0, 10}, vec3::forward)), -1);  // the box lies behind
  EXPECT_EQ(HitDistance(Ray({0, 0, 5}, vec3::forward)), -1);  // a ray starting inside a solid misses it
}

TEST_F(PhysicsQueryTest, DisabledColliderAndInactiveObjectAreNotHit) {
  BoxCollider& box = Box("Box", {0, 0, 5}, vec3::one);
  box.SetEnabled(false);
  EXPECT_EQ(HitDistance(), -1);
  // A disabled collider is taken out of the world's count, not merely passed over by the query.
  EXPECT_EQ(physics().colliderCount(), 0u);
  box.SetEnabled(true);
  EXPECT_NEAR(HitDistance(), 4.5f, 1e-4f);

  box.gameObject().SetActive(false);
  EXPECT_EQ(HitDistance(), -1);
  box.gameObject().SetActive(true);
  EXPECT_NEAR(HitDistance(), 4.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, DestroyedColliderLeavesTheWorld) {
  BoxCollider& box = Box("Box", {0, 0, 5}, vec3::one);
  scene().Destroy(box.gameObject());
  // The object is destroyed first and the world is checked after a frame, so the test does not
  // demand removal within the Destroy call itself.
  Steps(1);
  EXPECT_EQ(physics().colliderCount(), 0u);
  EXPECT_EQ(HitDistance(), -1);
}

TEST_F(PhysicsQueryTest, ColliderFollowsItsTransformAndParents) {
  GameObject& holder = Object("Holder", vec3::zero);
  BoxCollider& box = Box("Box", {0, 0, 5}, vec3::one);
  EXPECT_NEAR(HitDistance(), 4.5f, 1e-4f);

  // No frame runs between the move and the cast, so the query has to pick up the new transform by
  // itself.
  box.transform().SetPosition({0, 0, 8});
  EXPECT_NEAR(HitDistance(), 7.5f, 1e-4f);
  box.transform().SetPosition({3, 0, 8});
  EXPECT_EQ(HitDistance(), -1);

  // A turn of the parent carries the box back in front of the ray.
  box.gameObject().SetParent(&holder);
  box.transform().SetLocalPosition({-8, 0, 0});
  // The holder stands at the origin, so the box ends up at (0, 0, 8) and its near face at 7.5.
  holder.transform().SetEulerAngles({0, 90, 0});  // local -x turns to +z
  EXPECT_NEAR(HitDistance(), 7.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, ShapeSettingsTakeEffect) {
  BoxCollider& box = Box("Box", {0, 0, 5}, vec3::one);
  box.SetSize({1, 1, 3});
  // Half the new depth is 1.5, and 5 - 1.5 = 3.5. The centre offset of 1 then moves the face to
  // 4.5.
  EXPECT_NEAR(HitDistance(), 3.5f, 1e-4f);
  box.SetCenter({0, 0, 1});
  EXPECT_NEAR(HitDistance(), 4.5f, 1e-4f);
  box.transform().SetLocalScale({1, 1, 2});  // centre and size both stretch
  // The scale of 2 makes the offset 2 and the half depth 3, which puts the face at z = 4.
  EXPECT_NEAR(HitDistance(), 5 + 2 - 3, 1e-4f);

  SphereCollider& sphere = Sphere("Sphere", {0, 0, 2}, 0.5f);
  // The largest scale, 3 on y, also counts along z: the radius becomes 1.5 and the near side lies
  // at 2 - 1.5 = 0.5.
  sphere.transform().SetLocalScale({1, 3, 2});  // stays round, radius times the largest axis
  EXPECT_NEAR(HitDistance(), 0.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, BoundsFollowPoseAndScale) {
  BoxCollider& box = Box("Box", {1, 2, 3}, {2, 4, 6});
  Bounds bounds = box.bounds();
  EXPECT_NEAR(bounds.center.x, 1, 1e-4f);
  EXPECT_NEAR(bounds.size().x, 2, 1e-4f);
  EXPECT_NEAR(bounds.size().y, 4, 1e-4f);
  EXPECT_NEAR(bounds.size().z, 6, 1e-4f);

  box.transform().SetEulerAngles({0, 0, 90});
  // The scale acts along the box's own axes, before the turn: x grows from 2 to 6 and then points
  // along world y.
  box.transform().SetLocalScale({3, 1, 1});
  bounds = box.bounds();
  EXPECT_NEAR(bounds.size().x, 4, 1e-4f);  // the box's y side now lies along x
  EXPECT_NEAR(bounds.size().y, 6, 1e-4f);  // its tripled x side along y
  EXPECT_NEAR(bounds.size().z, 6, 1e-4f);

  // Also while the collider is out of the world.
  box.SetEnabled(false);
  box.transform().SetPosition({10, 0, 0});
  EXPECT_NEAR(box.bounds().center.x, 10, 1e-4f);
}

TEST_F(PhysicsQueryTest, ScaledMeshColliderIsHitWhereItIsDrawn) {
  MeshCollider& mesh = *Object("Plane", {0, 0, 5}).AddComponent<MeshCollider>();
  mesh.SetSharedMesh(SquareMesh(1));  // local z = 1
  mesh.transform().SetLocalScale({3, 3, 2});

  RaycastHit hit;
  // The point lies outside the unscaled square, which ends at 1, and inside the scaled one, which
  // ends at 3.
  ASSERT_TRUE(physics().Raycast(Ray({2.5f, 2.5f, 0}, vec3::forward), kInfinity, kAll, &hit));  // inside 3x
  // The local z of 1 is doubled and added to the object's position: 5 + 2 = 7.
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  // The ray meets the diagonal that the square's two triangles share, so either index is a correct
  // answer.
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_LE(hit.triangleIndex, 1);
  EXPECT_FALSE(physics().Raycast(Ray({3.5f, 0, 0}, vec3::forward), kInfinity, kAll));
}

TEST_F(PhysicsQueryTest, NonUniformScaleBendsTheMeshNormal) {
  // The plane z = x (normal towards the ray (1, 0, -1)/√2); stretching x by 2 makes it
  // z = x / 2, whose normal is (0.5, 0, -1) normalised.
  auto slope = std::make_shared<Mesh>("Slope");
  slope->SetVertices({{-1, -1, -1}, {-1, 1, -1}, {1, 1, 1}, {1, -1, 1}});
  slope->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  MeshCollider& mesh = *Object("Slope", {0, 0, 5}).AddComponent<MeshCollider>();
  mesh.SetSharedMesh(slope);
  mesh.transform().SetLocalScale({2, 1, 1});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kForwardRay, kInfinity, kAll, &hit));
  // The slope passes through its own origin, so the hit on the axis is at the object's z whatever
  // the stretch in x.
  EXPECT_NEAR(hit.distance, 5, 1e-4f);
  // Normals scale by the inverse: x is divided by 2, not multiplied. Scaling the normal like a
  // point would give (2, 0, -1), which is not perpendicular to the stretched surface.
  const Vector3 expected = glm::normalize(Vector3(0.5f, 0, -1));
  EXPECT_NEAR(hit.normal.x, expected.x, 1e-4f);
  EXPECT_NEAR(hit.normal.z, expected.z, 1e-4f);
}

TEST_F(PhysicsQueryTest, ReplacingOrEditingTheMeshChangesWhatIsHit) {
  MeshCollider& mesh = *Object("Part", {0, 0, 5}).AddComponent<MeshCollider>();
  EXPECT_EQ(HitDistance(), -1);  // no mesh yet

  mesh.SetSharedMesh(SquareMesh(0));
  EXPECT_NEAR(HitDistance(), 5, 1e-4f);
  const auto shared = SquareMesh(2);
  mesh.SetSharedMesh(shared);
  EXPECT_NEAR(HitDistance(), 7, 1e-4f);

  // The same mesh object, edited in place (a skinned pose written back, for example).
  shared->SetVertices({{-1, -1, -3}, {-1, 1, -3}, {1, 1, -3}, {1, -1, -3}});
  // Nothing is called on the collider after the edit, so it must notice the change through the
  // mesh it shares. The square now lies at 5 - 3 = 2.
  EXPECT_NEAR(HitDistance(), 2, 1e-4f);

  mesh.SetSharedMesh(nullptr);
  EXPECT_EQ(HitDistance(), -1);
}

TEST_F(PhysicsQueryTest, MeshWithBadIndicesCollidesWithNothing) {
  auto broken = SquareMesh();
  // The square has four vertices, so 9 is out of range; the mesh is expected to give no hit at all
  // rather than a partial shape.
  broken->SetTriangles({0, 1, 9}, 0);
  MeshCollider& mesh = *Object("Broken", {0, 0, 5}).AddComponent<MeshCollider>();
  mesh.SetSharedMesh(broken);
  EXPECT_EQ(HitDistance(), -1);
}

TEST_F(PhysicsQueryTest, ConvexMeshColliderWrapsTheVertices) {
  MeshCollider& mesh = *Object("Gem", {0, 0, 5}).AddComponent<MeshCollider>();
  auto cube = CubeMesh();
  cube->SetTriangles({}, 0);  // a hull needs only the points
  mesh.SetSharedMesh(cube);
  mesh.SetConvex(true);
  // Halving the cube leaves a half side of 0.5, which puts the front face at 4.5.
  mesh.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kForwardRay, kInfinity, kAll, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  EXPECT_EQ(hit.triangleIndex, -1);
}

// Guards the precision of hull casts at small sizes, where an error of a few millimetres would
// turn a near miss into a hit. The half diagonal is 0.0075 * 1.414 = 0.0106, so the point at x =
// 0.0125 clears the corners at any turn.
TEST_F(PhysicsQueryTest, ARayPassingJustBesideASmallHullMissesIt) {
  // A gem 1.5 cm wide, 30 cm away, turned about its depth axis.
  MeshCollider& mesh = *Object("Gem", {0, 0, 0.3f}).AddComponent<MeshCollider>();
  auto cube = CubeMesh();
  cube->SetTriangles({}, 0);
  mesh.SetSharedMesh(cube);
  mesh.SetConvex(true);
  mesh.transform().SetLocalScale(Vector3(0.0075f));  // the cube spans -1..1
  mesh.transform().SetLocalEulerAngles({0, 0, 30});
  struct Case {
    Vector3 through;  // the ray goes from the origin through this point
    float distance;   // of the hit, -1 for a miss
  };
  // The turn is about the z axis and so leaves the front face at this depth.
  const float face = 0.3f - 0.0075f;
  const Case cases[] = {
      {{0, 0, 0.3f}, face},
      {{0.004f, 0.003f, 0.3f}, face},
      {{0.0125f, 0, 0.3f}, -1},  // 2 mm beyond the turned corners
      {{0, 0.012f, 0.3f}, -1},
      {{-0.011f, -0.008f, 0.3f}, -1},
  };
  for (const Case& c : cases) {
    const Ray ray(vec3::zero, glm::normalize(c.through));
    // A slanted ray travels further than the depth it covers, by a factor of 1 / direction.z, so
    // the face depth is divided by that component.
    const float expected = c.distance < 0 ? -1 : c.distance / glm::normalize(c.through).z;
    EXPECT_NEAR(HitDistance(ray), expected, 1e-4f) << c.through.x << ", " << c.through.y;
  }
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessTheWorldSaysOtherwise) {
  BoxCollider& box = Box("Trigger", {0, 0, 5}, vec3::one);
  box.SetIsTrigger(true);
  EXPECT_NEAR(HitDistance(), 4.5f, 1e-4f);
  // This switch belongs to the world, not to one query. Each test gets its own fixture and engine,
  // so it does not need to be set back.
  physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(HitDistance(), -1);
}

TEST_F(PhysicsQueryTest, LinecastStopsAtItsEnd) {
  Box("Box", {0, 0, 5}, vec3::one);
  RaycastHit hit;
  // The line ends at z = 4, half a unit before the near face.
  EXPECT_FALSE(physics().Linecast(vec3::zero, {0, 0, 4}, kAll, &hit));
  ASSERT_TRUE(physics().Linecast(vec3::zero, {0, 0, 6}, kAll, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Coming from z = 10 the line meets the far face first, at 5 + 0.5 = 5.5.
  EXPECT_TRUE(physics().Linecast({0, 0, 10}, {0, 0, 1}, kAll, &hit));  // the other way round
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-4f);
  EXPECT_FALSE(physics().Linecast(vec3::zero, {0, 0, 6}, 1u << 3, &hit));
  // Equal ends give no direction to cast along, and the result is a plain miss.
  EXPECT_FALSE(physics().Linecast({0, 0, 5}, {0, 0, 5}, kAll, &hit));  // no length
}

TEST_F(PhysicsQueryTest, ClonedColliderKeepsItsSettings) {
  BoxCollider& box = Box("Box", {0, 0, 5}, {1, 1, 3});
  box.SetIsTrigger(true);
  GameObject& copy = scene().Instantiate(box.gameObject());
  copy.transform().SetPosition({4, 0, 5});
  const auto* clone = copy.GetComponent<BoxCollider>();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->isTrigger());
  // The copy must add a collider of its own to the world beside the original.
  EXPECT_EQ(physics().colliderCount(), 2u);
  RaycastHit hit;
  // The original spans x from -0.5 to 0.5, so a ray at x = 4 can only find the copy, at 5 - 3 / 2
  // = 3.5.
  ASSERT_TRUE(physics().Raycast(Ray({4, 0, 0}, vec3::forward), kInfinity, kAll, &hit));
  EXPECT_EQ(hit.gameObject, &copy);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

}  // namespace
}  // namespace engine

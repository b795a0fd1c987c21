// Rebuilding the collision mesh of a skinned dress part of 20,000 vertices (two bone
// influences each, over 20 bones).
#include <benchmark/benchmark.h>

#include "game/model/SkinnedCollisionHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// The grid below hard-codes 200 columns and a last row of 99, so this count has to stay 200 * 100
// unless those literals change with it.
constexpr int kVertices = 20000;
constexpr int kBones = 20;

std::shared_ptr<engine::Mesh> SkinnedPart() {
  auto mesh = std::make_shared<engine::Mesh>("part");
  std::vector<engine::Vector3> vertices;
  std::vector<engine::BoneWeight> weights;
  std::vector<std::uint32_t> triangles;
  for (int i = 0; i < kVertices; ++i) {
    vertices.push_back({float(i % 200) * 0.01f, float(i / 200) * 0.01f, 0});
    // Neighbouring vertices use different bones, and the second influence wraps round: vertex 19
    // gets bones 19 and 0. The two used weights sum to 1.
    const auto bone = std::uint16_t(i % kBones);
    weights.push_back({{bone, std::uint16_t((bone + 1) % kBones), 0, 0}, {0.7f, 0.3f, 0, 0}});
    // The last column and last row start no quad, which keeps v + 201 in range: 199 * 99 quads,
    // 39,402 triangles.
    if (i % 200 < 199 && i / 200 < 99) {
      const auto v = std::uint32_t(i);
      triangles.insert(triangles.end(), {v, v + 1, v + 200, v + 1, v + 201, v + 200});
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetBoneWeights(std::move(weights));
  mesh->SetTriangles(std::move(triangles), 0);
  // One identity bindpose per bone, so a bone's own matrix moves the vertices unchanged.
  std::vector<engine::Matrix4x4> bindposes(kBones, engine::Matrix4x4(1));
  mesh->SetBindposes(std::move(bindposes));
  return mesh;
}

void BM_UpdateCollisionMesh(benchmark::State& state) {
  engine::EngineOptions options;
  options.fixedFrameDelta = 1.0f / 60;
  engine::Engine engine(options);
  engine::Scene& scene = engine.scenes().persistentScene();
  engine::GameObject& part = scene.CreateObject("Part");
  std::vector<engine::Transform*> bones;
  for (int b = 0; b < kBones; ++b) {
    engine::GameObject& bone = scene.CreateObject("Bone");
    // Each bone has its own offset, so blending matters: vertex 0 shifts by 0.7 * 0 + 0.3 * 0.01 =
    // 0.003 in x.
    bone.transform().SetLocalPosition({0.01f * float(b), 0, 0});
    bones.push_back(&bone.transform());
  }
  auto* renderer = part.AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMesh(SkinnedPart());
  renderer->SetBones(bones);
  part.AddComponent<engine::MeshCollider>();
  auto* helper = part.AddComponent<game::SkinnedCollisionHelper>();
  // First-frame work of the new components happens here, outside the timed loop.
  engine.Frame(1.0f / 60);
  for (auto _ : state) helper->UpdateCollisionMesh();
  // Counts vertices as items, so the reported rate is vertices per second.
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_UpdateCollisionMesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// A logic-only engine whose every frame is one fixed step, with helpers that place
// colliders in its scratch scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

namespace engine::testing {

class PhysicsFixture {
 public:
  PhysicsFixture() : engine_(Options()), scene_(engine_.scenes().persistentScene()) {}

  static EngineOptions Options() {
    EngineOptions options;
    options.fixedFrameDelta = 0.02f;  // one fixed step per frame
    return options;
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return scene_; }
  PhysicsWorld& physics() { return engine_.physics(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(0.02f);
  }

  GameObject& Object(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject& object = scene_.CreateObject(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }
  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    BoxCollider& box = *Object(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius, bool trigger = false) {
    SphereCollider& sphere = *Object(name, position).AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
  }

 private:
  Engine engine_;
  Scene& scene_;
};

/// A square of side 2 in the local z = `z` plane, facing -z.
inline std::shared_ptr<Mesh> SquareMesh(float z = 0) {
  auto mesh = std::make_shared<Mesh>("Square");
  mesh->SetVertices({{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  return mesh;
}

/// An axis-aligned cube of side 2 around the origin, as a closed triangle mesh.
inline std::shared_ptr<Mesh> CubeMesh() {
  auto mesh = std::make_shared<Mesh>("Cube");
  std::vector<Vector3> vertices;
  for (int i = 0; i < 8; ++i) vertices.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles({0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                      2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5},
                     0);
  return mesh;
}

}  // namespace engine::testing

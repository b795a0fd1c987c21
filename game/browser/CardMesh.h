#pragma once
// Builds the flat card shape of a strip card for the MeshRenderer on the same object: a
// rounded rectangle facing −z whose rim (sub-mesh 0, the frame) surrounds the face
// (sub-mesh 1, texture coordinates 0..1 across it).
// Scene settings: "size" [width, height], "border" (frame width), "radius" (outer corner).

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {
class Mesh;
}

namespace game {

class CardMesh : public engine::Component {
  ENGINE_COMPONENT(CardMesh)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;

  /// The card shape for a size, frame width and corner radius.
  static std::shared_ptr<engine::Mesh> Build(const engine::Vector2& size, float border, float radius);

  engine::Vector2 size{0.4f, 0.53f};
  float border = 0.02f;
  float radius = 0.04f;
};

}  // namespace game

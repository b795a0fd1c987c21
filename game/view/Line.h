#pragma once
// A straight segment marked in the scene from `p0` to `p1`, in its object's local space.
// It only holds the two points; tools and gizmos read them.
//
// Scene settings: "p0", "p1" ([x, y, z]).

#include "platform/core/Component.h"

namespace game {

class Line : public engine::Component {
  ENGINE_COMPONENT(Line)

 public:
  void Configure(const engine::ComponentSettings& settings) override;

  engine::Vector3 p0{0};
  engine::Vector3 p1{0};
};

}  // namespace game

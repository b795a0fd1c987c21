#pragma once
// The vertices one bone moves, each with its position in the bone's bind space and
// its weight: the collision mesh of a skinned part is rebuilt from these lists.

#include <cstdint>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

struct CVertexWeight {
  std::int32_t index = 0;
  engine::Vector3 localPosition{0, 0, 0};
  float weight = 0;
};

struct CWeightList {
  engine::ObjectRef<engine::Transform> transform;
  std::vector<CVertexWeight> weights;
};

}  // namespace game

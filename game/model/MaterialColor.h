#pragma once
// A colour of a colour catalog; of the inherited fields it uses only `id` and `name`.

#include "game/model/DressParts.h"
#include "platform/math/Math.h"

namespace game {

class MaterialColor : public DressParts {
 public:
  MaterialColor() = default;
  MaterialColor(int colorId, const engine::Color& value) {
    id = colorId;
    color = value;
  }

  engine::Color color{0, 0, 0, 0};
};

}  // namespace game

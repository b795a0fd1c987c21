#include "game/accessories/DescriptionForAccessories.h"

#include "game/model/Accessories.h"
#include "platform/core/GameObject.h"

namespace game {

void DescriptionForAccessories::SetAccessories(const Accessories& acc) {
  ID = acc.instantiateId;
  NAME_OF_ACC = acc.refToModel->name();
}

}  // namespace game

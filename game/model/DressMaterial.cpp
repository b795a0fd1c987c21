#include "game/model/DressMaterial.h"

#include <string>
#include <utility>

#include "game/model/EngineAccess.h"
#include "platform/render/Texture2D.h"

namespace game {

// One assignment copies every value, so a new member cannot go uncopied.
void DressMaterial::SetValues(const DressMaterial& mat) {
  std::string ownName = std::move(name);
  *this = mat;
  name = std::move(ownName);
}

void DressMaterial::LoadTextures() {
  detailNormalMap = DrawnOnly(LoadTexture(DetailNormalMapPath()));
  detailNormalMapPreview = LoadTexture("Textures/DetailNormalMapsPreview/" + nameOfDetalNormalMap);
}

std::string DressMaterial::DetailNormalMapPath() const { return "Textures/DetailNormalMaps/" + nameOfDetalNormalMap; }

}  // namespace game

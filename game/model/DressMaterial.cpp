#include "game/model/DressMaterial.h"

#include "game/model/EngineAccess.h"
#include "platform/render/Texture2D.h"

namespace game {

void DressMaterial::SetValues(const DressMaterial& mat) {
  specularColor = mat.specularColor;
  smoothness = mat.smoothness;
  intensity = mat.intensity;
  id = mat.id;
  detailNormalMapTile = mat.detailNormalMapTile;
  nameOfDetalNormalMap = mat.nameOfDetalNormalMap;
  detailNormalMapPreview = mat.detailNormalMapPreview;
  detailNormalMap = mat.detailNormalMap;
}

void DressMaterial::LoadTextures() {
  detailNormalMap = LoadTexture(DetailNormalMapPath());
  detailNormalMapPreview = LoadTexture("Textures/DetailNormalMapsPreview/" + nameOfDetalNormalMap);
}

std::string DressMaterial::DetailNormalMapPath() const { return "Textures/DetailNormalMaps/" + nameOfDetalNormalMap; }

}  // namespace game

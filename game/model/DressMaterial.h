#pragma once
// One fabric of the fabric catalog: its shine and its detail normal map.

#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace engine {
class Texture2D;
}

namespace game {

class DressMaterial {
 public:
  /// Copies every value of `mat` except `name`.
  void SetValues(const DressMaterial& mat);
  /// Loads the detail normal map and its preview by `nameOfDetalNormalMap`.
  void LoadTextures();
  /// The resource path of the detail normal map.
  std::string DetailNormalMapPath() const;

  engine::Color specularColor{0, 0, 0, 0};
  float smoothness = 0;
  std::string name;
  float intensity = 0;
  int id = 0;
  float detailNormalMapTile = 0;
  std::string nameOfDetalNormalMap;
  std::shared_ptr<engine::Texture2D> detailNormalMapPreview;
  std::shared_ptr<engine::Texture2D> detailNormalMap;
};

}  // namespace game

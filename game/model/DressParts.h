#pragma once
// One selectable catalog item that exists as a scene object on the model (a top,
// bottom, belt or sleeve) and, through its kinds, a colour or an accessory. The dress
// points at these records themselves, so a record also carries the live state of its
// part: shown or not, its surface (`refToDressMat`), its textures and its accessories.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ObjectRef.h"

namespace engine {
class GameObject;
class Material;
class Texture2D;
}  // namespace engine

namespace game {

class Accessories;
class Pattern;

class DressParts {
 public:
  DressParts();
  DressParts(int id, std::string name, engine::GameObject* model, engine::GameObject* thumbModel,
             std::shared_ptr<engine::Material> material);

  /// Puts the part on the model: collider, collision rebuild and renderer on.
  void Show();
  /// Takes a shown part and its placed accessories off the model.
  void Hide();
  /// Loads `normalMap` and `ambientOcclusionMap` by their names (none when missing).
  void LoadTextures_AO_N();
  /// The resource paths LoadTextures_AO_N() reads.
  std::string NormalMapPath() const;
  std::string AmbientOcclusionMapPath() const;
  /// Gives the part the start surface of a new design, without drawing it.
  void ResetMaterial();
  /// Takes the settings of `mat` and queues them for drawing (rhinestones are tinted).
  void SetRefToDressMaterial(const Pattern& mat);
  /// Takes the surface of `part`, keeping this part's own maps and material.
  void MatchMaterialAndPatternWith(const DressParts& part);

  bool show = false;
  std::string nameOfNormalMap;
  std::string nameOfAmbientOcclusionMap;
  std::shared_ptr<engine::Texture2D> normalMap;
  std::shared_ptr<engine::Texture2D> ambientOcclusionMap;
  float aoIntensity = 0;
  bool isDressPart = true;
  int id = -1;
  std::string name;
  engine::ObjectRef<engine::GameObject> refToModel;
  engine::ObjectRef<engine::GameObject> refToThumbModel;
  std::shared_ptr<engine::Material> refToMaterial;
  std::shared_ptr<Pattern> refToDressMat;
  /// Absent on catalog parts until the first accessory is placed on them.
  std::optional<std::vector<std::shared_ptr<Accessories>>> listOfAccessories;

 private:
  void RemovePlacedAccessories();
};

}  // namespace game

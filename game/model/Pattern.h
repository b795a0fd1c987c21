#pragma once
// The complete description of how a surface looks: a fabric, up to three colours, a
// pattern mask with its repeat, the owner's maps and the material everything is drawn
// into, and the drawing state the texture queue keeps. Owners change their surface by
// copying into their pattern (SetValues), because the texture queue holds the object.

#include <memory>
#include <string>

#include "game/model/DressMaterial.h"

namespace engine {
class Material;
class PatternGenerator;
class Texture2D;
}  // namespace engine

namespace game {

class MaterialColor;

class Pattern {
 public:
  /// Defaults; takes the shared generator "PatternRGB", which must be registered.
  Pattern();
  // Copies go through SetValues, which copies the fabric by value instead of sharing it.
  Pattern(const Pattern&) = delete;

  /// Copies every setting of `pattern` but `name` and the generator; the fabric by value.
  void SetValues(const Pattern& pattern);
  /// Takes what choosing `pattern` in the strip changes: its mask, colour count, tiling,
  /// occlusion strength and its colours up to its count; fabric, maps and owner stay.
  void TakePatternChoice(const Pattern& pattern);
  /// The first catalog pattern's settings, sharing the first catalog fabric itself.
  void ResetMaterial();
  /// Loads the mask and its preview by `nameOfChannelMap` (none when missing).
  void LoadTextures();
  /// The resource path of the mask's preview.
  std::string ChannelMapPreviewPath() const;
  /// Whether `p` draws the same picture for a different owner.
  bool IsSame(const Pattern& p) const;
  /// Gives the generator this pattern's mask, tiling and colours and starts its rebuild.
  void SetDiffusePropertiesToProcedualMat() const;

  int idOfAccessory = 0;
  std::string name;
  int id = 0;
  int numOfColors = 0;
  std::string nameOfChannelMap;
  std::shared_ptr<DressMaterial> detailMap = std::make_shared<DressMaterial>();
  std::shared_ptr<MaterialColor> color1;
  std::shared_ptr<MaterialColor> color2;
  std::shared_ptr<MaterialColor> color3;
  float startTile = 0;
  int currentTile = 1;
  std::shared_ptr<engine::Texture2D> channelMapPreview;
  std::shared_ptr<engine::Texture2D> channelMap;
  std::shared_ptr<engine::Texture2D> normalMap;
  std::shared_ptr<engine::Texture2D> ambientOcclusionMap;
  float aoIntensity = 0;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::PatternGenerator> diffuseProcMat;
  bool removeDiffuse = false;
  bool removeNormal = false;
  bool setPropToDiffuse = false;
  bool generateNormal = true;
  bool generateDiffuse = true;

 private:
  // Copies every member; SetValues puts back what must stay this pattern's own.
  Pattern& operator=(const Pattern&) = default;
};

}  // namespace game

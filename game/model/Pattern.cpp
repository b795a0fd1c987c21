/*
 * Copies surface settings between patterns and feeds them to the one shared texture generator.
 * Textures are loaded from nameOfChannelMap, so the name has to be set before LoadTextures;
 * SetDiffusePropertiesToProcedualMat then passes the loaded mask, the tiling and the colours on.
 * Because patterns share the generator, each such call replaces the inputs of the previous
 * pattern.
 */
#include "game/model/Pattern.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace game {
namespace {

constexpr const char* kGeneratorName = "PatternRGB";

engine::Color ColorOf(const std::shared_ptr<MaterialColor>& slot) {
  if (!slot) throw std::runtime_error("pattern colour slot is empty");
  return slot->color;
}

}  // namespace

Pattern::Pattern() {
  if (!GlobalVariables::materials.count(kGeneratorName)) {
    throw std::logic_error("pattern made before the shared materials were loaded");
  }
  // A material registered under the name without being procedural leaves diffuseProcMat null; the
  // error then comes from SetDiffusePropertiesToProcedualMat.
  const auto generator = GlobalVariables::proceduralMaterials.find(kGeneratorName);
  if (generator != GlobalVariables::proceduralMaterials.end()) diffuseProcMat = generator->second;
}

// One assignment copies every setting, so a new member cannot go uncopied.
void Pattern::SetValues(const Pattern& pattern) {
  if (&pattern == this) return;
  // These three members are moved aside because the assignment below overwrites everything,
  // idOfAccessory included. IsSame is therefore false between a fresh copy and its source until
  // one of them gets another owner id.
  std::string ownName = std::move(name);
  std::shared_ptr<engine::PatternGenerator> ownGenerator = std::move(diffuseProcMat);
  std::shared_ptr<DressMaterial> ownFabric = std::move(detailMap);
  *this = pattern;
  name = std::move(ownName);
  diffuseProcMat = std::move(ownGenerator);
  detailMap = std::move(ownFabric);
  // Writes into this pattern's own fabric object, so both fabrics must be non-null. Colours,
  // textures and the material stay shared with the source.
  detailMap->SetValues(*pattern.detailMap);
}

void Pattern::TakePatternChoice(const Pattern& pattern) {
  aoIntensity = pattern.aoIntensity;
  numOfColors = pattern.numOfColors;
  id = pattern.id;
  channelMap = pattern.channelMap;
  channelMapPreview = pattern.channelMapPreview;
  nameOfChannelMap = pattern.nameOfChannelMap;
  currentTile = pattern.currentTile;
  startTile = pattern.startTile;
  color1 = pattern.color1;
  // Slots beyond the chosen count keep their old colours: taking a two-colour pattern replaces
  // color1 and color2 and leaves color3 as it was.
  if (pattern.numOfColors >= 2) color2 = pattern.color2;
  if (pattern.numOfColors == 3) color3 = pattern.color3;
}

void Pattern::ResetMaterial() {
  // Both catalogs must be filled, since at(0) throws std::out_of_range on an empty list.
  SetValues(*GlobalVariables::listOfPatterns.at(0));
  detailMap = GlobalVariables::listOfDetailMaps.at(0);
}

void Pattern::LoadTextures() {
  channelMap = LoadTexture("Textures/ChannelMaps/" + nameOfChannelMap);
  channelMapPreview = LoadTexture(ChannelMapPreviewPath());
}

std::string Pattern::ChannelMapPreviewPath() const { return "Textures/ChannelMapsPreview/" + nameOfChannelMap; }

bool Pattern::IsSame(const Pattern& p) const {
  // A pattern never matches itself or another with the same owner id. Colours below are compared
  // as pointers, so two separate records of equal colour count as different.
  if (idOfAccessory == p.idOfAccessory) return false;
  return id == p.id && numOfColors == p.numOfColors && nameOfChannelMap == p.nameOfChannelMap &&
         color1 == p.color1 && color2 == p.color2 && color3 == p.color3 && detailMap->id == p.detailMap->id &&
         currentTile == p.currentTile;
}

void Pattern::SetDiffusePropertiesToProcedualMat() const {
  if (!diffuseProcMat) throw std::runtime_error("\"PatternRGB\" is not a procedural material");
  engine::PatternGenerator& generator = *diffuseProcMat;
  if (channelMap) generator.SetTexture(engine::PatternGenerator::kPatternInput, channelMap);
  // currentTile counts from 1: step 3 reads index 2, which holds 3, and with a startTile of 2
  // gives t = 6. A step outside 1 to 6 makes at() throw.
  const float t = float(GlobalVariables::valuesForTile.at(std::size_t(currentTile - 1))) * startTile;
  generator.SetVector(engine::PatternGenerator::kTilingInput, {t, 0, 0, t});
  generator.SetColor("color1", ColorOf(color1));
  // The second colour goes to the generator's "color3" input in both branches, and "color2" takes
  // the third. Any count other than 2 needs all three slots filled, or ColorOf throws; with 2,
  // color3 may be empty.
  if (numOfColors == 2) {
    generator.SetColor("color3", ColorOf(color2));
  } else {
    generator.SetColor("color2", ColorOf(color3));
    generator.SetColor("color3", ColorOf(color2));
  }
  // Must come last, so that the rebuild sees the complete set of inputs.
  generator.RebuildTextures();
}

}  // namespace game

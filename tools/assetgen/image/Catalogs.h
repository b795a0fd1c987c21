#pragma once
// Reads the hand-written colour, pattern and fabric catalogs that the previews and the
// contact sheet are drawn from. Errors name the catalog file and the entry.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "image/MaskImage.h"

namespace assetgen {

struct CatalogPattern {
  int id = 0;
  int numOfColors = 1;
  std::array<int, 3> colorIds{};  // 0 where the pattern takes fewer colours
  double textureTile = 1.0;
  std::string nameOfChannelMap;
};

struct CatalogFabric {
  int id = 0;
  double intensity = 1.0;
  int specular = 0;
  double smoothness = 0.5;
  double detailNormalMapTile = 1.0;
  std::string nameOfDetailNormalMap;
};

/// "color" entries by id: ColorsForDressPart.xml and ColorsForAccesories.xml.
std::map<int, Rgba> ReadColourCatalog(const std::filesystem::path& file);
std::vector<CatalogPattern> ReadPatternCatalog(const std::filesystem::path& file);
std::vector<CatalogFabric> ReadFabricCatalog(const std::filesystem::path& file);

/// The pattern's default slot colours from the dress colour catalog; unused slots
/// repeat colour 1.
std::array<Rgba, 3> SlotColours(const CatalogPattern& pattern, const std::map<int, Rgba>& palette);

/// The catalog entry that names this channel map; throws AssetError when none does.
const CatalogPattern& FindCatalogPattern(const std::vector<CatalogPattern>& patterns, const std::string& channelMap);

}  // namespace assetgen

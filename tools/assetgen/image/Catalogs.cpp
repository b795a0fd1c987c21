/*
 * Loads XML catalogs into plain structs and resolves the links between them. Each reader parses
 * the whole document, walks the matching children of the root and pulls every value through the
 * Required helpers, which throw an AssetError on a missing or malformed field, so a reader returns
 * either a complete catalog or nothing. Colour ids in patterns are not checked while reading;
 * SlotColours does that when it joins a pattern to a palette.
 */
#include "image/Catalogs.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <set>

#include "common/Generator.h"

namespace assetgen {
namespace {

pugi::xml_document Load(const std::filesystem::path& file) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_file(file.c_str());
  // Covers an unreadable file as well as malformed XML, since the parse result reports both.
  if (!result) throw AssetError(file.string() + ": " + result.description());
  // Node handles point into the document, so each reader keeps it in a local for the length of its
  // loop.
  return document;
}

// Catalog values are attributes (ids, counts, channels) or the text of child elements
// (everything else); `Field` says which to read.
enum class Field { kAttribute, kChild };

std::string Required(pugi::xml_node entry, const char* name, Field field, const std::filesystem::path& file) {
  if (field == Field::kAttribute) {
    // The test is for presence, not content: an empty attribute or element is returned as an empty
    // string. The number parsers reject that, but a name field accepts it.
    if (const pugi::xml_attribute attribute = entry.attribute(name)) return attribute.value();
  } else if (const pugi::xml_node child = entry.child(name)) {
    return child.text().get();
  }
  // When the id itself is missing, pugixml yields an empty string for it, so the message can still
  // be built.
  throw AssetError(file.string() + ": entry " + entry.attribute("id").value() + " lacks " + name);
}

int RequiredInt(pugi::xml_node entry, const char* name, Field field, const std::filesystem::path& file) {
  const std::string text = Required(entry, name, field, file);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The parse must end at the terminator: "12" passes, while "12px" stops at the p and is refused.
  // Empty text needs its own test, because strtol stops at once on the terminator and would look
  // successful with 0.
  if (text.empty() || *end != '\0') throw AssetError(file.string() + ": " + name + " is not an integer: " + text);
  return int(value);
}

// Numbers use "." whatever the locale; the generator never changes the C locale.
double RequiredNumber(pugi::xml_node entry, const char* name, const std::filesystem::path& file) {
  const std::string text = Required(entry, name, Field::kChild, file);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') throw AssetError(file.string() + ": " + name + " is not a number: " + text);
  return value;
}

// The caller owns the set and must use one per file; insert reports a repeat through its bool.
void CheckUniqueId(std::set<int>& ids, int id, const std::filesystem::path& file) {
  if (!ids.insert(id).second) throw AssetError(file.string() + ": repeated id " + std::to_string(id));
}

}  // namespace

std::map<int, Rgba> ReadColourCatalog(const std::filesystem::path& file) {
  const pugi::xml_document document = Load(file);
  std::map<int, Rgba> colours;
  // Children with any other element name are skipped without an error.
  for (pugi::xml_node entry : document.document_element().children("color")) {
    const int id = RequiredInt(entry, "id", Field::kAttribute, file);
    Rgba colour{};
    for (int c = 0; c < 4; ++c) {
      const int value = RequiredInt(entry, std::array{"r", "g", "b", "a"}[c], Field::kAttribute, file);
      // Checked before narrowing, because 256 stored in a uint8_t would wrap to 0.
      if (value < 0 || value > 255) throw AssetError(file.string() + ": channel out of range in colour " + std::to_string(id));
      colour[c] = std::uint8_t(value);
    }
    // emplace keeps the earlier entry and returns false on a repeated id; without this check the
    // later colour would be dropped silently.
    if (!colours.emplace(id, colour).second) throw AssetError(file.string() + ": repeated id " + std::to_string(id));
  }
  return colours;
}

// Keeps document order, which the contact sheet shows. A vector cannot notice repeated ids, hence
// the separate set.
std::vector<CatalogPattern> ReadPatternCatalog(const std::filesystem::path& file) {
  const pugi::xml_document document = Load(file);
  std::vector<CatalogPattern> patterns;
  std::set<int> ids;
  for (pugi::xml_node entry : document.document_element().children("Pattern")) {
    CatalogPattern pattern;
    pattern.id = RequiredInt(entry, "id", Field::kAttribute, file);
    CheckUniqueId(ids, pattern.id, file);
    pattern.numOfColors = RequiredInt(entry, "numOfColors", Field::kAttribute, file);
    // The upper limit also protects the loop below, which indexes two arrays of three elements.
    if (pattern.numOfColors < 1 || pattern.numOfColors > 3) {
      throw AssetError(file.string() + ": pattern " + std::to_string(pattern.id) + " has numOfColors outside 1..3");
    }
    // Reads only the slots in use: with numOfColors 2, Color1 and Color2 are required, a Color3
    // element is ignored and colorIds[2] stays 0.
    for (int slot = 0; slot < pattern.numOfColors; ++slot) {
      pattern.colorIds[slot] = RequiredInt(entry, std::array{"Color1", "Color2", "Color3"}[slot], Field::kChild, file);
    }
    pattern.textureTile = RequiredNumber(entry, "TextureTile", file);
    pattern.nameOfChannelMap = Required(entry, "NameOfChannelMap", Field::kChild, file);
    patterns.push_back(pattern);
  }
  return patterns;
}

// Follows the same order and unique-id rules as the patterns. Only Specular has a range check;
// intensity, smoothness and tiling may be any number that parses.
std::vector<CatalogFabric> ReadFabricCatalog(const std::filesystem::path& file) {
  const pugi::xml_document document = Load(file);
  std::vector<CatalogFabric> fabrics;
  std::set<int> ids;
  for (pugi::xml_node entry : document.document_element().children("Material")) {
    CatalogFabric fabric;
    fabric.id = RequiredInt(entry, "id", Field::kAttribute, file);
    CheckUniqueId(ids, fabric.id, file);
    fabric.intensity = RequiredNumber(entry, "Intensity", file);
    fabric.specular = RequiredInt(entry, "Specular", Field::kChild, file);
    if (fabric.specular < 0 || fabric.specular > 255) {
      throw AssetError(file.string() + ": Specular outside 0..255 in fabric " + std::to_string(fabric.id));
    }
    fabric.smoothness = RequiredNumber(entry, "Smoothness", file);
    fabric.detailNormalMapTile = RequiredNumber(entry, "DetailNormalMapTile", file);
    fabric.nameOfDetailNormalMap = Required(entry, "NameOfDetailNormalMap", Field::kChild, file);
    fabrics.push_back(fabric);
  }
  return fabrics;
}

std::array<Rgba, 3> SlotColours(const CatalogPattern& pattern, const std::map<int, Rgba>& palette) {
  std::array<Rgba, 3> colours{};
  for (int slot = 0; slot < 3; ++slot) {
    // A two-colour pattern with ids 5, 9 and 0 looks up 5, 9 and 5, so the 0 filler is never taken
    // for a colour id.
    const int id = slot < pattern.numOfColors ? pattern.colorIds[slot] : pattern.colorIds[0];
    const auto found = palette.find(id);
    if (found == palette.end()) {
      throw AssetError("pattern " + std::to_string(pattern.id) + " names missing colour " + std::to_string(id));
    }
    colours[slot] = found->second;
  }
  return colours;
}

// Channel map names are not checked for uniqueness, so the first match in catalog order wins. The
// result refers into the caller's vector and is valid only while that vector lives unchanged.
const CatalogPattern& FindCatalogPattern(const std::vector<CatalogPattern>& patterns, const std::string& channelMap) {
  for (const auto& pattern : patterns) {
    if (pattern.nameOfChannelMap == channelMap) return pattern;
  }
  throw AssetError("pattern mask " + channelMap + " has no entry in the pattern catalog");
}

}  // namespace assetgen

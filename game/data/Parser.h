#pragma once
// Reads the packaged catalogs into the registry at start-up of the main scene, and holds
// small helpers other parts of the game use: XML files from the resources or the data
// folder, colour and vector conversions, a signed angle and a screen-point ray cast.
// A catalog that cannot be read throws CatalogError (file and element); the containers
// filled so far keep their entries. It also writes and reads the saved designs and their
// index (SAVED_DESIGNS in the data folder, built-in ones in the resources).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class Accessories;
class Pattern;
struct SaveItem;
struct SavedDesign;

/// A parsed XML file: the document and its root element.
struct XmlRootElement {
  std::shared_ptr<pugi::xml_document> document;
  pugi::xml_node root() const { return document ? document->document_element() : pugi::xml_node(); }
};

class Parser {
 public:
  Parser() = delete;

  /// Replaces every catalog container and reads the seven catalogs, in dependency order.
  static void ParseXMLS();
  static void ParseModels(const std::string& nameOfFIle);
  static void ParseColorsForDressPart(const std::string& nameOfFIle);
  static void ParseColorsForAccessories(const std::string& nameOfFIle);
  /// Empties the sleeve containers of the tops that have no sleeve on a side.
  static void RemoveSleevesFromDressTop(const std::string& nameOfFIle);
  static void ParseMaterials(const std::string& nameOfFile);
  static void ParsePatterns(const std::string& nameOfFile);
  static void ParseAccesories(const std::string& nameOfFile);

  // Saved designs and their index.
  /// Fills `listSaveItem` from the built-in index, then the player's.
  static void ParseSaveItems();
  /// Appends the entries of one index document, skipping deleted designs and bad dates.
  static void ParseSaveItem(pugi::xml_node root);
  /// Writes the current design as the player's number `id` and records it in the index;
  /// false (logged) when a write failed.
  static bool SaveCurrentDesign(int id);
  /// The design on the model as saved-design text without the model's turn; empty for a
  /// dress that could not be saved (an empty one).
  static std::string DesignLook();
  /// Appends the `Material` element of a part or ribbon surface, or of a rhinestone.
  static void SaveDressMaterial(pugi::xml_node parent, const Pattern& pattern, bool isRhinestone);
  /// Appends the entry to `listSaveItem` and rewrites the player index.
  static bool SaveSaveItems(const SaveItem& lastSaveItem);
  /// Rewrites the player index from `listSaveItem` (player designs only).
  static bool UpadateSavedItems();
  static void CreateXMLSaveItem(pugi::xml_node saves, const SaveItem& saveItem);
  /// Reads the entry's design and, when every element of it resolves, replaces the design
  /// on the model with it. Otherwise logs the file and element and keeps the current design.
  static bool GetCurrentDesign(const SaveItem& saveItem);
  /// Reads a design document without touching the dress; throws std::runtime_error naming
  /// the element that does not resolve.
  static SavedDesign ParseSavedDesign(pugi::xml_node root);
  /// ParseSavedDesign of a document given as text; a malformed text throws as well.
  static SavedDesign ParseSavedDesignText(std::string_view text, std::string_view sourceName);
  /// Puts a read design on the model and turns the model to its saved angle.
  static void ApplySavedDesign(const SavedDesign& design);
  /// The surface described by the `Material` child of `element`, textures loaded.
  static std::shared_ptr<Pattern> ParseSavedMaterial(pugi::xml_node element, bool isRhinestone);
  /// The accessory record a `Decoration` element describes, not yet placed.
  static std::shared_ptr<Accessories> ParseSavedAccessories(pugi::xml_node decoration);

  /// The last material named "Belt", "Bottom", "LeftSleeve", "RightSleeve" or "Top", or null.
  static std::shared_ptr<engine::Material> FindMaterial(const std::vector<std::shared_ptr<engine::Material>>& listOfMaterials);
  /// false: the persistent data folder; true: the packaged resources folder.
  static std::string GetDataPath(bool fromResources);
  /// true: the packaged text asset `nameOfFIle`; false: `nameOfFIle` + ".xml" in the data
  /// folder. Throws std::runtime_error naming the file when it cannot be read or parsed.
  static XmlRootElement GetRootXElementFromFile(const std::string& nameOfFIle, bool fromResources);
  /// Maintenance: writes each packaged language file, without the rows the interface no
  /// longer reads, to the data folder as "Language" + suffix, stopping at the first
  /// language of its list that has no file. Returns how many it wrote; a malformed file
  /// throws std::runtime_error.
  static int FixTranlations();
  static engine::Vector4 ColorToVec4(const engine::Color& col);
  static engine::Color Vec4ToColor(const engine::Vector4& vec);
  static engine::Vector4 QuaternionToVector4(const engine::Quaternion& q);
  /// Signed angle in degrees from v1 to v2 about n, in (0, 360]: equal directions give 360.
  static float Angle360(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n);
};

}  // namespace game

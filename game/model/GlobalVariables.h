#pragma once
// The game's one process-wide store: the catalogs (each as a list in file order, a
// dictionary by the decimal text of the id, and the advertising twin with "NATIVE"
// placeholders), the state of the design being edited, start values, the view tables
// and the shared materials. All fields are static and used on the main thread only.
// ResetToDefaults() puts everything back as at the first use (tests call it between cases).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class Material;
class PatternGenerator;
}  // namespace engine

namespace game {

class Accessories;
class Belt;
class Dress;
class DressBottom;
class DressMaterial;
class DressTop;
class MaterialColor;
class Pattern;
class Rhinestone;
class Ribbon;
class Sleeve;

/// A local save time, to the second.
struct SaveDate {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

/// One entry of the saved-designs index: player designs count 1, 2, 3 …, built-in ones
/// are negative. Files are named `userName` + "_" + `indexName`.
struct SaveItem {
  int indexName = 0;
  std::string userName;
  SaveDate date;
};

template <class T>
using CatalogList = std::vector<std::shared_ptr<T>>;
template <class T>
using CatalogDictionary = std::map<std::string, std::shared_ptr<T>>;

class GlobalVariables {
 public:
  GlobalVariables() = delete;

  /// Every field back to its first-use value; catalogs, dress and materials absent.
  static void ResetToDefaults();
  /// Replaces every catalog container by a new, empty one.
  static void ClearCatalogs();

  // Catalogs.
  static inline CatalogList<MaterialColor> listOfColors, listOfColorsWithNative;
  static inline CatalogDictionary<MaterialColor> dicOfColors;
  static inline CatalogList<MaterialColor> listOfColorsForAccessories, listOfColorsForAccessoriesWithNative;
  static inline CatalogDictionary<MaterialColor> dicOfColorsForAccessories;
  static inline CatalogList<Pattern> listOfPatterns, listOfPatternsWithNative;
  static inline CatalogDictionary<Pattern> dicOfPatterns;
  static inline CatalogList<DressMaterial> listOfDetailMaps, listOfDetailMapsWithNative;
  static inline CatalogDictionary<DressMaterial> dicOfDetailMaps;
  static inline CatalogList<DressTop> listOfDressTops, listOfDressTopsWithNative;
  static inline CatalogDictionary<DressTop> dicOfDressTops;
  static inline std::map<std::string, int> dicOfDressTopsNameToId;
  static inline CatalogList<Belt> listOfDressBelts, listOfDressBeltsWithNative;
  static inline CatalogDictionary<Belt> dicOfDressBelts;
  static inline CatalogList<DressBottom> listOfDressBottoms, listOfDressBottomsWithNative;
  static inline CatalogDictionary<DressBottom> dicOfDressBottoms;
  static inline CatalogList<Sleeve> listOfDressLeftSleeves, listOfDressLeftSleevesWithNative;
  static inline CatalogDictionary<Sleeve> dicOfDressLeftSleeves;
  static inline CatalogList<Sleeve> listOfDressRightSleeves, listOfDressRightSleevesWithNative;
  static inline CatalogDictionary<Sleeve> dicOfDressRightSleeves;
  static inline CatalogList<Ribbon> listOfRibbons, listOfRibbonsWithNative;
  static inline CatalogDictionary<Ribbon> dicOfRibbons;
  static inline CatalogList<Rhinestone> listOfRhinestones, listOfRhinestonesWithNative;
  static inline CatalogDictionary<Rhinestone> dicOfRhinestones;
  static inline std::vector<SaveItem> listSaveItem;

  // The design being edited.
  static inline std::shared_ptr<Dress> dress;
  static inline std::shared_ptr<Accessories> currentAccessories;
  static inline std::string typeOfDressPart;
  static inline std::string typeOfAccessories;
  static inline std::string partToRefresh;
  static inline std::string partToRefreshLast;
  static inline bool clickedOnGUI = false;
  static inline int currentMessageID = 0;
  /// Instance counter of accessory records (each constructor takes the next value).
  static inline int id = 0;

  // Fixed values and start values (their values are set in ResetToDefaults).
  /// Spacing of the "NATIVE" placeholders in the advertising twins.
  static inline int stepForFBNative;
  /// Reference accessory scale: catalog accessories start at half of it.
  static inline float maxScale;
  /// Tile multiplier for a pattern's tile step 1..6.
  static inline std::array<int, 6> valuesForTile;
  /// Positions in the catalog lists (colour, pattern, fabric of a reset part; ribbon colour).
  static inline int startColorId, startPatternId, startDetailMaterial, startColorOfRibbon;
  /// The id (not a position) of the accessory colour of catalog rhinestones.
  static inline int startColorOfRhinestones;
  /// The store page the menu's rate action opens.
  static inline std::string rateUrlANDROID;

  // View tables: camera position and model angle per part type.
  static inline engine::Vector3 startPosition, dressTopPosition, dressBottomPosition, dressBeltPosition,
      dressSleevePosition;
  static inline std::map<std::string, engine::Vector3> cameraPositions;
  static inline std::map<std::string, int> angelsForRotation;

  /// The shared materials of the scene's material holder, by name.
  static inline std::map<std::string, std::shared_ptr<engine::Material>> materials;
  /// The procedural materials among them (the pattern generator "PatternRGB").
  static inline std::map<std::string, std::shared_ptr<engine::PatternGenerator>> proceduralMaterials;

 private:
  static void ResetViewTables();
  static inline const bool defaultsSet_ = (ResetToDefaults(), true);
};

}  // namespace game

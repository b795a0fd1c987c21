/*
 * Sets the shared static fields to their starting state. ResetToDefaults is the entry point and
 * delegates the catalogs to ClearCatalogs and the camera and angle tables to ResetViewTables. The
 * class also calls it while initialising its own static member, so it has to work before anything
 * is loaded and may rely only on the class's fields and compile-time constants.
 */
#include "game/model/GlobalVariables.h"

#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/render/Material.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace game {

void GlobalVariables::ResetToDefaults() {
  ClearCatalogs();
  dress.reset();
  currentAccessories.reset();
  typeOfDressPart.clear();
  typeOfAccessories.clear();
  partToRefresh.clear();
  partToRefreshLast.clear();
  clickedOnGUI = false;
  currentMessageID = 0;
  // Restarting the counter repeats earlier instance numbers, which fits here because the catalogs,
  // the dress and the current accessory have just been let go.
  id = 0;

  stepForFBNative = 3;
  maxScale = 6.0f;
  valuesForTile = {1, 2, 3, 4, 5, 6};
  startColorId = 4;
  startPatternId = 0;
  startDetailMaterial = 0;
  startColorOfRibbon = 13;
  startColorOfRhinestones = 1;
  rateUrlANDROID = "market://details?id=com.atelier.dressdesign";

  ResetViewTables();
  // Once the materials are gone, the Pattern constructor throws until "PatternRGB" is registered
  // again, so load the materials before making new patterns.
  materials.clear();
  proceduralMaterials.clear();
}

// This drops the containers' references only; a record that a dress or another owner still shares
// lives on. A newly added catalog needs its list, twin and dictionary cleared here too, or its old
// entries survive a reset.
void GlobalVariables::ClearCatalogs() {
  listOfColors = {}, listOfColorsWithNative = {}, dicOfColors = {};
  listOfColorsForAccessories = {}, listOfColorsForAccessoriesWithNative = {}, dicOfColorsForAccessories = {};
  listOfPatterns = {}, listOfPatternsWithNative = {}, dicOfPatterns = {};
  listOfDetailMaps = {}, listOfDetailMapsWithNative = {}, dicOfDetailMaps = {};
  listOfDressTops = {}, listOfDressTopsWithNative = {}, dicOfDressTops = {};
  dicOfDressTopsNameToId = {};
  listOfDressBelts = {}, listOfDressBeltsWithNative = {}, dicOfDressBelts = {};
  listOfDressBottoms = {}, listOfDressBottomsWithNative = {}, dicOfDressBottoms = {};
  listOfDressLeftSleeves = {}, listOfDressLeftSleevesWithNative = {}, dicOfDressLeftSleeves = {};
  listOfDressRightSleeves = {}, listOfDressRightSleevesWithNative = {}, dicOfDressRightSleeves = {};
  listOfRibbons = {}, listOfRibbonsWithNative = {}, dicOfRibbons = {};
  listOfRhinestones = {}, listOfRhinestonesWithNative = {}, dicOfRhinestones = {};
  listSaveItem = {};
}

void GlobalVariables::ResetViewTables() {
  startPosition = {0, 0, -1};
  dressTopPosition = {0, 0.07f, -0.6f};
  dressBottomPosition = {0, -0.27f, -0.75f};
  dressBeltPosition = {0, -0.08f, -0.6f};
  dressSleevePosition = {0, -0.04f, -0.5f};
  using namespace parttype;
  // The vectors are copied into the map, so the five fields must be set first, and changing a
  // field later does not move its table entry.
  cameraPositions = {{std::string(kStartPosition), startPosition},
                     {std::string(kDressTops), dressTopPosition},
                     {std::string(kDressBottoms), dressBottomPosition},
                     {std::string(kDressBelts), dressBeltPosition},
                     {std::string(kDressLeftSleeves), dressSleevePosition},
                     {std::string(kDressRightSleeves), dressSleevePosition}};
  // The keys match those of cameraPositions. Both sleeves share one camera position and differ by
  // 180 degrees here (270 and 90), which turns opposite sides of the model to the camera.
  angelsForRotation = {{std::string(kStartPosition), 180}, {std::string(kDressTops), 180},
                       {std::string(kDressBottoms), 180},  {std::string(kDressBelts), 180},
                       {std::string(kDressLeftSleeves), 270}, {std::string(kDressRightSleeves), 90}};
}

}  // namespace game

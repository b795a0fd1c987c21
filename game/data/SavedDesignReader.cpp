// Parser: reading a saved design. The whole document is resolved against the catalogs
// first (ParseSavedDesign); only a design that reads completely replaces the one on the model.

#include <exception>
#include <string>

#include "game/data/Parser.h"
#include "game/data/SavedDesign.h"
#include "game/data/SavedDesignFiles.h"
#include "game/data/SavedXml.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using GV = GlobalVariables;
using namespace savedxml;

// The same element gives both halves: its `id` names the record and its <Material> child describes
// the surface. `what` serves only the error text.
template <class T>
SavedPart<T> ReadPart(const CatalogDictionary<T>& catalog, pugi::xml_node element, const char* what) {
  return {Lookup(catalog, element, what), Parser::ParseSavedMaterial(element, false)};
}

// A missing element is valid and leaves both pointers empty, which ApplySavedDesign takes as no
// sleeve on that side. An element that is present must read completely, or the whole design is
// refused.
template <class T>
SavedPart<T> ReadSleeve(const CatalogDictionary<T>& catalog, pugi::xml_node parts, const char* name) {
  const pugi::xml_node element = parts.child(name);
  return element ? ReadPart(catalog, element, "sleeve") : SavedPart<T>{};
}

// Colours, tile and fabric of a dress part or ribbon on top of the catalog pattern.
void ReadPartSurface(Pattern& pattern, pugi::xml_node material) {
  // The catalog pattern goes in first because its numOfColors decides below which elements are
  // required. The numOfColors attribute that the writer stores is not read back.
  pattern.SetValues(*Lookup(GV::dicOfPatterns, material, "pattern"));
  pattern.color1 = Lookup(GV::dicOfColors, Child(material, "Color1"), "colour");
  // A one-colour pattern needs neither a tile nor a second colour, so a stored tile is ignored for
  // it.
  if (pattern.numOfColors > 1) {
    pattern.currentTile = Int(material, "tile");
    // Tiles count from 1: with 5 entries in valuesForTile, 1 to 5 pass while 0 and 6 fail.
    if (pattern.currentTile < 1 || pattern.currentTile > int(GV::valuesForTile.size())) {
      Fail(material, "tile " + std::to_string(pattern.currentTile) + " is not one of 1 to " +
                         std::to_string(GV::valuesForTile.size()));
    }
    pattern.color2 = Lookup(GV::dicOfColors, Child(material, "Color2"), "colour");
    if (pattern.numOfColors == 3) pattern.color3 = Lookup(GV::dicOfColors, Child(material, "Color3"), "colour");
  }
  pattern.detailMap->SetValues(*Lookup(GV::dicOfDetailMaps, Child(material, "DetailMap"), "fabric"));
}

// A decoration sits on a part the design shows: the top, bottom and belt always, a sleeve
// when the design has it and its top takes a sleeve on that side.
bool ShowsPart(const SavedDesign& design, std::string_view part) {
  using namespace parttype;
  // Needs the top to be read already, which is why ParseSavedDesign leaves the decorations until
  // last.
  const DressTop& top = *design.dressTop.record;
  if (part == kDressTops || part == kDressBottoms || part == kDressBelts) return true;
  if (part == kDressLeftSleeves) return design.leftSleeve.record && !top.listLeftSleeves.empty();
  if (part == kDressRightSleeves) return design.rightSleeve.record && !top.listRightSleeves.empty();
  return false;
}

// Without an <Accessories> element the node is null, the loop has nothing to visit and the design
// simply has no decorations.
void ReadDecorations(SavedDesign& design, pugi::xml_node accessories) {
  for (pugi::xml_node decoration : accessories.children("Decoration")) {
    // Tested before the next decoration is read, so exactly kMaxAccessories are accepted and one
    // more refuses the whole design instead of being dropped.
    if (design.accessories.size() == Dress::kMaxAccessories) {
      Fail(accessories, "more than " + std::to_string(Dress::kMaxAccessories) + " decorations");
    }
    auto accessory = Parser::ParseSavedAccessories(decoration);
    // The part name can be checked only here, because ParseSavedAccessories sees a single
    // decoration and not the design around it.
    if (!ShowsPart(design, accessory->placedOnDressPart)) {
      Fail(decoration, "OnDressPart \"" + accessory->placedOnDressPart + "\" is no part this design shows");
    }
    design.accessories.push_back(std::move(accessory));
  }
}

}  // namespace

// Returns false with the dress untouched when the file cannot be read or resolved. Everything that
// may refuse the file runs inside the try, before the first change to the dress.
bool Parser::GetCurrentDesign(const SaveItem& saveItem) {
  const bool fromResources = saveItem.indexName <= 0;
  const std::string file = savedfiles::DesignFile(saveItem);
  SavedDesign design;
  try {
    if (!fromResources) savedfiles::EnsureFolder();
    design = ParseSavedDesign(GetRootXElementFromFile(file, fromResources).root());
  } catch (const std::exception& e) {
    engine::LogError("saved design {} not loaded, the current design stays: {}", file, e.what());
    return false;
  }
  // From here on the dress changes. These calls stand outside the try, so an exception from them
  // goes to the caller and is not reported as an unreadable file.
  GV::dress->RemoveDesign();
  ApplySavedDesign(design);
  return true;
}

// Builds the design without touching the dress, and throws at the first thing that does not fit.
// The top and the sleeves must come before the decorations, which are checked against them. An
// empty document fails at the first test, since a null node has an empty name.
SavedDesign Parser::ParseSavedDesign(pugi::xml_node root) {
  if (std::string_view(root.name()) != "Dress") Fail(root, "the root is not <Dress>");
  const pugi::xml_node parts = Child(root, "DressParts");
  SavedDesign design;
  design.rotation = Number(parts, "Rotation");
  design.dressTop = ReadPart(GV::dicOfDressTops, Child(parts, "DressTop"), "dress top");
  design.dressBottom = ReadPart(GV::dicOfDressBottoms, Child(parts, "DressBottom"), "dress bottom");
  design.belt = ReadPart(GV::dicOfDressBelts, Child(parts, "Belt"), "belt");
  design.leftSleeve = ReadSleeve(GV::dicOfDressLeftSleeves, parts, "LeftSleeve");
  design.rightSleeve = ReadSleeve(GV::dicOfDressRightSleeves, parts, "RightSleeve");
  // Uses the plain child() and not Child(), because a design may lack this element.
  ReadDecorations(design, root.child("Accessories"));
  return design;
}

// A rhinestone has only Color1, looked up among the accessory colours; other surfaces take the
// full set of pattern, colours and fabric. The result is a new Pattern, so two parts with the same
// pattern id can carry different colours.
std::shared_ptr<Pattern> Parser::ParseSavedMaterial(pugi::xml_node element, bool isRhinestone) {
  const pugi::xml_node material = Child(element, "Material");
  auto pattern = std::make_shared<Pattern>();
  if (isRhinestone) {
    pattern->color1 = Lookup(GV::dicOfColorsForAccessories, Child(material, "Color1"), "accessory colour");
  } else {
    ReadPartSurface(*pattern, material);
  }
  // Loading comes after the values are set, because ReadPartSurface decides which fabric detailMap
  // holds.
  pattern->detailMap->LoadTextures();
  pattern->LoadTextures();
  return pattern;
}

// Each decoration gets its own Accessories object, so two with the same catalog id keep separate
// places and surfaces. The catalog values go in first and the saved placement after them.
std::shared_ptr<Accessories> Parser::ParseSavedAccessories(pugi::xml_node decoration) {
  auto accessory = std::make_shared<Accessories>();
  const bool rhinestone = Bool(decoration, "IsRhinestone");
  std::shared_ptr<Pattern> surface;
  if (rhinestone) {
    accessory->SetValues(*Lookup(GV::dicOfRhinestones, decoration, "rhinestone"));
    surface = ParseSavedMaterial(decoration, true);
  } else {
    const auto ribbon = Lookup(GV::dicOfRibbons, decoration, "ribbon");
    ribbon->LoadTextures_AO_N();  // the ribbon's maps go with its record and onto its surface
    accessory->SetValues(*ribbon);
    surface = ParseSavedMaterial(decoration, false);
    // Has to follow LoadTextures_AO_N above, as the maps are taken from the ribbon record.
    surface->ambientOcclusionMap = ribbon->ambientOcclusionMap;
    surface->normalMap = ribbon->normalMap;
    surface->material = ribbon->refToMaterial;
  }
  surface->idOfAccessory = accessory->instantiateId;
  accessory->refToDressMat = surface;
  // Plain fields: the record still points at the catalog template, whose description must stay.
  accessory->rotationZValue = Number(decoration, "ZRotation");
  // ZRotation and Scale belong to the accessory's inner "Model" object, while Rotation and
  // Position belong to the accessory object itself; SaveDecoration writes them from those two
  // places.
  accessory->scaleValue = Number(decoration, "Scale");
  accessory->placedOnDressPart = Text(decoration, "OnDressPart");
  accessory->localEulerAngles = Vector(decoration, "Rotation");
  accessory->positionValue = Vector(decoration, "Position");
  return accessory;
}

}  // namespace game

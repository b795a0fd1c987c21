// Parser: writing the current design as one XML file. Every value comes from the dress
// in the registry and from the scene (the model's turn, each accessory's object).

#include <stdexcept>
#include <string>

#include "game/data/Parser.h"
#include "game/data/SaveDateText.h"
#include "game/data/SavedDesignFiles.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/storage/NumberFormat.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"
#include "platform/storage/XmlFile.h"

namespace game {
namespace {

// The settings key for the player name, and the name stored under it when there is none yet.
constexpr const char* kUserSetting = "user";
constexpr const char* kGuest = "guest";

// The player name, created as "guest" the first time a design is saved.
std::string PlayerName() {
  engine::Settings& settings = CurrentEngine().settings();
  if (!settings.HasKey(kUserSetting)) {
    settings.SetString(kUserSetting, kGuest);
    settings.Save();
  }
  return settings.GetString(kUserSetting);
}

// Appends without looking for an attribute of the same name, so call it once per name on an
// element.
void SetAttribute(pugi::xml_node element, const char* name, const std::string& value) {
  element.append_attribute(name).set_value(value.c_str());
}

// Writes a child such as <Color1 id="7"/>, the form Lookup reads back.
void SetId(pugi::xml_node element, const char* name, int id) {
  SetAttribute(element.append_child(name), "id", std::to_string(id));
}

void SetVector(pugi::xml_node element, const char* name, const engine::Vector3& value) {
  pugi::xml_node child = element.append_child(name);
  SetAttribute(child, "x", engine::FormatNumber(value.x));
  SetAttribute(child, "y", engine::FormatNumber(value.y));
  SetAttribute(child, "z", engine::FormatNumber(value.z));
}

// Throws on an empty slot, so that a design with a missing colour is refused as a whole and no
// file is written for it.
int ColorId(const std::shared_ptr<MaterialColor>& color, const char* slot) {
  if (!color) throw std::runtime_error(std::string("the surface has no colour in slot ") + slot);
  return color->id;
}

// `element` is both the tag and the word in the error, so it must match the tag ParseSavedDesign
// asks for. A null part makes the whole save fail, because the reader requires the top, bottom and
// belt.
void SavePart(pugi::xml_node parts, const char* element, const DressParts* part) {
  if (!part) throw std::runtime_error(std::string("the dress has no ") + element);
  pugi::xml_node child = parts.append_child(element);
  SetAttribute(child, "id", std::to_string(part->id));
  Parser::SaveDressMaterial(child, *part->refToDressMat, false);
}

// A hidden sleeve is left out like a missing one; the reader takes the absent element as no
// sleeve.
void SaveSleeve(pugi::xml_node parts, const char* element, const Sleeve* sleeve) {
  if (sleeve && sleeve->show) SavePart(parts, element, sleeve);
}

// Reads the placement from the scene and not from the accessory's own fields. The accessory object
// gives Position and Rotation, its "Model" child gives ZRotation and Scale. Only the x scale is
// stored, as a single number.
void SaveDecoration(pugi::xml_node accessories, const Accessories& accessory) {
  if (!accessory.refToModel) throw std::runtime_error("accessory \"" + accessory.name + "\" has no scene object");
  const engine::Transform& placed = accessory.refToModel->transform();
  const engine::GameObject* model = accessory.refToModel->Find("Model");
  if (!model) throw std::runtime_error("'" + accessory.refToModel->Path() + "' has no \"Model\"");
  pugi::xml_node decoration = accessories.append_child("Decoration");
  SetAttribute(decoration, "id", std::to_string(accessory.id));
  SetAttribute(decoration, "IsRhinestone", accessory.isRhinestone() ? "True" : "False");
  SetAttribute(decoration, "ZRotation", engine::FormatNumber(model->transform().localEulerAngles().z));
  SetAttribute(decoration, "Scale", engine::FormatNumber(model->transform().localScale().x));
  SetAttribute(decoration, "OnDressPart", accessory.placedOnDressPart);
  SetVector(decoration, "Position", placed.localPosition());
  SetVector(decoration, "Rotation", placed.localEulerAngles());
  Parser::SaveDressMaterial(decoration, *accessory.refToDressMat, accessory.isRhinestone());
}

// Fills the document in memory and throws if a required part, colour or scene object is missing.
// Both callers catch this and discard the partly built document.
void BuildDesign(pugi::xml_document& document, const Dress& dress) {
  pugi::xml_node root = document.append_child("Dress");
  pugi::xml_node parts = root.append_child("DressParts");
  const float turn = RequireSceneObject("3dScene/Model/RotationHolder").transform().localEulerAngles().y;
  SetAttribute(parts, "Rotation", engine::FormatRoundTrip(turn));
  SavePart(parts, "DressTop", dress.dressTop.get());
  SavePart(parts, "DressBottom", dress.dressBottom.get());
  SavePart(parts, "Belt", dress.belt.get());
  SaveSleeve(parts, "LeftSleeve", dress.sleeveLeft.get());
  SaveSleeve(parts, "RightSleeve", dress.sleeveRight.get());
  pugi::xml_node accessories = root.append_child("Accessories");
  // Decorations are written in list order, and the reader keeps that order.
  for (const auto& accessory : dress.lisOfAccessories) SaveDecoration(accessories, *accessory);
}

}  // namespace

// The design is built completely before anything is written, so a failure there leaves the disk
// and the index as they were. The design file goes first and its index entry second; the result is
// true only when both are written.
bool Parser::SaveCurrentDesign(int id) {
  // The same item names the file and becomes the index entry, so the two agree on player name and
  // number.
  const SaveItem item{id, PlayerName(), CurrentSaveDate()};
  const std::string file = savedfiles::DesignFile(item) + ".xml";
  pugi::xml_document document;
  try {
    BuildDesign(document, *GlobalVariables::dress);
  } catch (const std::exception& e) {
    engine::LogError("design {} not saved: {}", file, e.what());
    return false;
  }
  engine::PersistentData& data = CurrentEngine().data();
  if (!savedfiles::EnsureFolder() || !data.WriteText(file, engine::WriteXml(document))) return false;
  if (SaveSaveItems(item)) return true;
  // A design the index does not list is not saved: it goes again, so that nothing claims it was.
  GlobalVariables::listSaveItem.pop_back();
  data.Delete(file);
  return false;
}

// Gives the current design as text without the model's turn, so turning the model alone does not
// change the result. Nothing is written to disk. The text is empty when there is no dress or the
// design cannot be built, and that failure is not logged.
std::string Parser::DesignLook() {
  if (!GlobalVariables::dress) return {};
  pugi::xml_document document;
  try {
    BuildDesign(document, *GlobalVariables::dress);
  } catch (const std::exception&) {
    return {};
  }
  // Only the turn of the whole model goes; the Rotation of each decoration stays, since it is part
  // of the look.
  document.child("Dress").child("DressParts").remove_attribute("Rotation");
  return engine::WriteXml(document);
}

// Counterpart of ParseSavedMaterial, and the two must agree on element names. A rhinestone stores
// Color1 and nothing else, which is why it returns before the pattern's attributes.
void Parser::SaveDressMaterial(pugi::xml_node parent, const Pattern& pattern, bool isRhinestone) {
  pugi::xml_node material = parent.append_child("Material");
  if (isRhinestone) {
    SetId(material, "Color1", ColorId(pattern.color1, "1"));
    return;
  }
  SetAttribute(material, "tile", std::to_string(pattern.currentTile));
  SetAttribute(material, "id", std::to_string(pattern.id));
  SetAttribute(material, "numOfColors", std::to_string(pattern.numOfColors));
  SetId(material, "Color1", ColorId(pattern.color1, "1"));
  SetId(material, "DetailMap", pattern.detailMap->id);
  // Two colours add Color2, three add Color3 as well, and one adds neither. The reader finds these
  // elements by name, so their place after DetailMap does not matter.
  if (pattern.numOfColors >= 2) SetId(material, "Color2", ColorId(pattern.color2, "2"));
  if (pattern.numOfColors == 3) SetId(material, "Color3", ColorId(pattern.color3, "3"));
}

}  // namespace game

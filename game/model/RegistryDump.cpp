/*
 * Reads the shared registry and turns it into nested JSON without changing it. DumpRegistry writes
 * the top-level keys and calls Catalogs, DressState and Accessory, which rest on small helpers for
 * surfaces, parts and vectors. Absent objects become JSON null, so a reader can tell an empty slot
 * from a missing key. The braces matter: nlohmann::json makes an object of a list whose elements
 * are all pairs starting with a string, and an array of other lists.
 */
#include "game/model/RegistryDump.h"

#include <nlohmann/json.hpp>

#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"

namespace game {
namespace {

using GV = GlobalVariables;
using nlohmann::json;

template <class T>
json Entries(const std::vector<std::shared_ptr<T>>& list) {
  // Starting from an explicit array makes an empty catalog print as [], where a default json value
  // would print as null. Records keep their list order, and null records are not expected.
  json entries = json::array();
  for (const auto& record : list) entries.push_back({{"id", record->id}, {"name", record->name}});
  return entries;
}

json ColorId(const std::shared_ptr<MaterialColor>& color) { return color ? json(color->id) : json(nullptr); }

// Writes all three colour slots whatever numOfColors says, so a colour left over in an unused slot
// is visible in the dump. The fabric must be set; empty colour slots are fine.
json Surface(const Pattern& pattern) {
  return {{"id", pattern.id},
          {"numOfColors", pattern.numOfColors},
          {"color1", ColorId(pattern.color1)},
          {"color2", ColorId(pattern.color2)},
          {"color3", ColorId(pattern.color3)},
          {"currentTile", pattern.currentTile},
          {"detailMap", pattern.detailMap->id}};
}

// Takes the base class pointer so that one function serves all five dress slots. A null part
// becomes JSON null, while an existing part must have its surface.
json Part(const DressParts* part) {
  if (!part) return nullptr;
  return {{"id", part->id}, {"name", part->name}, {"show", part->show}, {"refToDressMat", Surface(*part->refToDressMat)}};
}

json Numbers(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

// Where a placed accessory sits (its object) and how it is turned and sized (its "Model").
void AddPlacement(json& entry, const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  const engine::Quaternion& q = t.localRotation();
  entry["localPosition"] = Numbers(t.localPosition());
  entry["localRotation"] = {q.x, q.y, q.z, q.w};
  entry["localEulerAngles"] = Numbers(t.localEulerAngles());
  // The two model keys are added only when the object has a "Model" child. Of the scale, just the
  // x component is reported, so uneven scaling does not show.
  if (const engine::GameObject* model = object.Find("Model")) {
    entry["modelRotationZ"] = model->transform().localEulerAngles().z;
    entry["modelScale"] = model->transform().localScale().x;
  }
}

json Accessory(const Accessories& accessory) {
  json entry = {{"id", accessory.id},
                {"name", accessory.name},
                {"object", accessory.refToModel ? json(accessory.refToModel->name()) : json(nullptr)},
                {"instantiateId", accessory.instantiateId},
                {"placedOnDressPart", accessory.placedOnDressPart},
                {"stopMove", accessory.stopMove},
                {"collidedWith", accessory.collidedWith},
                {"numOfUndosForPosition", accessory.numOfUndosForPosition},
                {"refToDressMat", Surface(*accessory.refToDressMat)}};
  // An accessory without a scene object keeps its record fields, has "object" null and lacks the
  // placement keys altogether.
  if (accessory.refToModel) AddPlacement(entry, *accessory.refToModel);
  return entry;
}

// Covers the plain lists; the advertising twins and the dictionaries are left out. A new catalog
// has to be added here by hand to appear in the dump.
json Catalogs() {
  return {{"listOfColors", Entries(GV::listOfColors)},
          {"listOfColorsForAccessories", Entries(GV::listOfColorsForAccessories)},
          {"listOfPatterns", Entries(GV::listOfPatterns)},
          {"listOfDetailMaps", Entries(GV::listOfDetailMaps)},
          {"listOfDressTops", Entries(GV::listOfDressTops)},
          {"listOfDressBottoms", Entries(GV::listOfDressBottoms)},
          {"listOfDressBelts", Entries(GV::listOfDressBelts)},
          {"listOfDressLeftSleeves", Entries(GV::listOfDressLeftSleeves)},
          {"listOfDressRightSleeves", Entries(GV::listOfDressRightSleeves)},
          {"listOfRibbons", Entries(GV::listOfRibbons)},
          {"listOfRhinestones", Entries(GV::listOfRhinestones)}};
}

json DressState(const Dress& dress) {
  // An explicit array again, so a dress without accessories gives [] and not null.
  json accessories = json::array();
  for (const auto& accessory : dress.lisOfAccessories) accessories.push_back(Accessory(*accessory));
  return {{"dressTop", Part(dress.dressTop.get())},
          {"dressBottom", Part(dress.dressBottom.get())},
          {"belt", Part(dress.belt.get())},
          {"sleeveLeft", Part(dress.sleeveLeft.get())},
          {"sleeveRight", Part(dress.sleeveRight.get())},
          {"lisOfAccessories", std::move(accessories)}};
}

}  // namespace

// Keys are set one by one, so other entries already in `dump` stay. It must be an object or null,
// which the first assignment turns into an object; other JSON types make operator[] throw.
void DumpRegistry(json& dump) {
  dump["typeOfDressPart"] = GV::typeOfDressPart;
  dump["typeOfAccessories"] = GV::typeOfAccessories;
  dump["partToRefresh"] = GV::partToRefresh;
  // The current accessory is written in full, so one that is also in the dress's list appears
  // twice.
  dump["currentAccessories"] = GV::currentAccessories ? Accessory(*GV::currentAccessories) : json(nullptr);
  dump["catalogs"] = Catalogs();
  dump["dress"] = GV::dress ? DressState(*GV::dress) : json(nullptr);
}

}  // namespace game

/*
 * Gives tests direct access to the accessory editor and to the records behind placed accessories.
 * A catalog entry is copied into a record, handed over through GlobalVariables and turned into a
 * clone by the editor, which makes it current. Other helpers wait for the highlight to end, read
 * clone names, and check that the dress list, the part lists and the dictionary describe the same
 * accessories.
 */
#include "tests/game/accessories/AccessorySceneFixture.h"

#include <algorithm>

#include "game/accessories/AccessoriesMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;

// ListsAgree counts accessories on these parts only, so one placed on a part not named here makes
// its totals differ.
constexpr const char* kParts[] = {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves"};

// A template because the ribbon and rhinestone catalogs may hold different entry types. The first
// entry with the name wins, and null means there is none.
template <class T>
std::shared_ptr<Accessories> FindIn(const CatalogList<T>& catalog, const std::string& name) {
  for (const auto& entry : catalog) {
    if (entry->name == name) return entry;
  }
  return nullptr;
}

}  // namespace

AccessoriesMenager& AccessorySceneFixture::editor() {
  return *Object("ScriptsHolder").GetComponent<AccessoriesMenager>();
}

// Ribbons are searched first, so a name found in both catalogs gives the ribbon. An unknown name
// throws, which ends the test at the wrong name instead of at a later null record.
std::shared_ptr<Accessories> AccessorySceneFixture::FromCatalog(const std::string& catalogName) {
  std::shared_ptr<Accessories> entry = FindIn(GV::listOfRibbons, catalogName);
  if (!entry) entry = FindIn(GV::listOfRhinestones, catalogName);
  if (!entry) throw std::runtime_error("no catalog accessory " + catalogName);
  auto record = std::make_shared<Accessories>();
  record->SetValues(*entry);
  return record;
}

// The editor takes its input from the dress and GlobalVariables, so both are set before the call.
// The part stays set afterwards. The result is whatever accessory is current then, which need not
// be a new one if the editor created nothing.
std::shared_ptr<Accessories> AccessorySceneFixture::Place(const std::shared_ptr<Accessories>& waiting,
                                                          const std::string& part, bool fromSave, bool copy) {
  GV::dress->currentAccesoriesForPlaceing = waiting;
  GV::typeOfDressPart = part;
  editor().InstantiateCurrentAccessoriesForPlaceing(fromSave, copy);
  GV::dress->currentAccesoriesForPlaceing = nullptr;
  return GV::currentAccessories;
}

void AccessorySceneFixture::SettleHighlight() {
  const MaterialMenager& queue = *Object("ScriptsHolder").GetComponent<MaterialMenager>();
  // One frame runs before the flag is read, so a highlight that starts in that frame is waited for
  // as well. The limit of 600 frames turns an endless highlight into a failure instead of a hang.
  Frames(1);
  for (int frame = 0; frame < 600 && queue.animateMaterial; ++frame) Frames(1);
  ASSERT_FALSE(queue.animateMaterial) << "the highlight never ended";
}

std::string AccessorySceneFixture::CurrentName() {
  const auto& current = GV::currentAccessories;
  return current ? current->refToModel->name() : "";
}

std::vector<std::string> AccessorySceneFixture::Clones(const std::string& holder) {
  const engine::GameObject& root = Object("3dScene/Model/RotationHolder/DecorationsCreated/" + holder);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    // A clone with a requested destruction can still be a child of the holder, so it is left out.
    if (!root.GetChild(i)->destroyRequested()) names.push_back(root.GetChild(i)->name());
  }
  return names;
}

std::vector<std::string> AccessorySceneFixture::Placed() {
  std::vector<std::string> names;
  for (const auto& acc : GV::dress->lisOfAccessories) names.push_back(acc->refToModel->name());
  return names;
}

::testing::AssertionResult AccessorySceneFixture::ListsAgree() {
  const Dress& dress = *GV::dress;
  std::size_t onParts = 0;
  for (const char* part : kParts) {
    const DressParts* record = dress.GetPartOfDress(part);
    // A part that is not worn, or has no list, adds nothing to the total.
    if (!record || !record->listOfAccessories) continue;
    for (const auto& acc : *record->listOfAccessories) {
      if (acc->placedOnDressPart != part) return ::testing::AssertionFailure() << acc->name << " listed on " << part;
      // The count must be exactly 1, which catches an accessory missing from the dress list as
      // well as one listed twice.
      if (std::count(dress.lisOfAccessories.begin(), dress.lisOfAccessories.end(), acc) != 1) {
        return ::testing::AssertionFailure() << acc->refToModel->name() << " is on " << part << " only";
      }
    }
    onParts += record->listOfAccessories->size();
  }
  // The loop above only sees accessories that are on a part. Comparing totals also finds the
  // opposite case: with 3 placed and 2 on parts, one placed accessory has no part list.
  if (onParts != dress.lisOfAccessories.size() || dress.dicOfAccessories.size() != dress.lisOfAccessories.size()) {
    return ::testing::AssertionFailure() << dress.lisOfAccessories.size() << " placed, " << onParts << " on parts, "
                                         << dress.dicOfAccessories.size() << " in the dictionary";
  }
  // Two accessories whose clones share a name fail here, since the one dictionary entry can match
  // only one of them.
  for (const auto& acc : dress.lisOfAccessories) {
    const auto entry = dress.dicOfAccessories.find(acc->refToModel->name());
    if (entry == dress.dicOfAccessories.end() || entry->second != acc) {
      return ::testing::AssertionFailure() << acc->refToModel->name() << " is not in the dictionary under its name";
    }
  }
  return ::testing::AssertionSuccess();
}

// Returns a reference to the material in use, so tests can change it in place or compare addresses
// to see whether two accessories share one.
engine::Material& AccessorySceneFixture::ModelMaterial(const Accessories& acc) {
  return *acc.refToModel->Find("Model")->GetComponent<engine::Renderer>()->sharedMaterial();
}

}  // namespace game::testing

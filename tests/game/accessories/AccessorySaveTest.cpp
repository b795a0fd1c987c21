/*
 * Checks that accessories survive a save and a load, and that a decoration of a loaded design can
 * be selected by a tap. The first test places accessories by touch, keeps a JSON picture of them,
 * saves, empties the dress, loads the save and compares the two pictures. The pictures have their
 * session values removed and are compared number by number with a tolerance. All steps work on the
 * state held in GlobalVariables, so their order matters.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/Parser.h"
#include "game/gallery/ModelMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "tests/game/accessories/AccessoryTouchFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;

class AccessorySaveTest : public AccessoryTouchFixture {
 protected:
  void PlaceSettled(const std::string& catalogName, const std::string& part, const engine::Vector2& shift) {
    ASSERT_TRUE(PlaceByTouch(catalogName, PartPoint(part, shift), part)) << catalogName << " on " << part;
    // Screen points are computed from where the model is now, so the turn has to end before the
    // next PartPoint is taken.
    SettleFocusTurn();
  }
  /// The dump's accessories without what belongs to one session (engine ids, history, overlap).
  nlohmann::json SavedAccessories() {
    nlohmann::json list = Dump()["dress"]["lisOfAccessories"];
    for (auto& entry : list) {
      for (const char* key : {"instantiateId", "numOfUndosForPosition", "stopMove", "collidedWith"}) entry.erase(key);
      // q and -q are the same turn.
      auto& q = entry["localRotation"];
      // Of the two equal forms the one with a fourth component of zero or more is kept: {0, 0,
      // -0.6, -0.8} becomes {0, 0, 0.6, 0.8}.
      if (q[3].get<double>() < 0) {
        for (auto& c : q) c = -c.get<double>();
      }
    }
    return list;
  }
};

::testing::AssertionResult SameNumbers(const nlohmann::json& a, const nlohmann::json& b, const std::string& at = "") {
  // Numbers are compared before the types, because JSON holds 1 and 1.0 as different types. The
  // tolerance is absolute: 4.50005 matches 4.5, 4.5002 does not.
  if (a.is_number() && b.is_number()) {
    if (std::abs(a.get<double>() - b.get<double>()) <= 1e-4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
  }
  // With equal sizes, finding every key of a in b also proves that b has no extra key.
  if (a.type() != b.type() || a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << "/" << it.key() << " missing";
      // The path grows with each level, so a failure names its place, such as
      // "/2/localRotation/1".
      if (auto same = SameNumbers(it.value(), b[it.key()], at + "/" + it.key()); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto same = SameNumbers(a[i], b[i], at + "/" + std::to_string(i)); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
}

TEST_F(AccessorySaveTest, ADesignDecoratedByTouchComesBackFromItsSaveAsItWasPlaced) {
  PlaceSettled("Bow", "DressTops", {0, 60});
  PlaceSettled("BowLongTails", "DressTops", {0, -90});
  PlaceSettled("Bow", "DressBottoms", {40, 0});
  PlaceSettled("GemRound", "DressBottoms", {-60, -80});
  PlaceSettled("GemRound", "DressTops", {-90, 0});
  // The scale is set on the "Model" child and on the record, so the scene and the accessory's own
  // value agree before the save.
  GV::currentAccessories->refToModel->Find("Model")->transform().SetLocalScale(engine::Vector3(4.5f));
  GV::currentAccessories->SetScale(4.5f);
  const nlohmann::json placed = SavedAccessories();
  // Without this count, two empty lists would pass the comparison at the end.
  ASSERT_EQ(placed.size(), 5u);

  ASSERT_TRUE(Parser::SaveCurrentDesign(1));
  const SaveItem saved = GV::listSaveItem.back();
  Object("ScriptsHolder").GetComponent<ModelMenager>()->ResetSelection();
  Frames(2);
  // The dress must be empty here, so that what is listed after the load can only come from the
  // save.
  ASSERT_TRUE(SavedAccessories().empty());

  ASSERT_TRUE(Parser::GetCurrentDesign(saved));
  Frames(2);
  EXPECT_TRUE(SameNumbers(SavedAccessories(), placed));
  EXPECT_TRUE(ListsAgree());
}

TEST_F(AccessorySaveTest, ADecorationOfALoadedDesignIsSelectedByATapAndNothingWaits) {
  SaveItem roseGala;
  // The design is picked by its index of -1, not by its place in the list.
  for (const SaveItem& item : GV::listSaveItem) {
    if (item.indexName == -1) roseGala = item;
  }
  ASSERT_TRUE(Parser::GetCurrentDesign(roseGala));
  Seconds(2);
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
  // front() needs a filled list, so the loaded design must carry at least one decoration.
  const auto gem = GV::dress->lisOfAccessories.front();
  TapAt(AccessoryPoint(*gem));
  EXPECT_EQ(GV::currentAccessories, gem);
  EXPECT_EQ(Dump()["CurrentMenu"], "EditAccessories");
}

}  // namespace
}  // namespace game::testing

#pragma once
// The real main scene (see ViewSceneFixture) with helpers for placing catalog accessories
// on the start design through the accessory editor, as the placement touch and the
// saved-design reader do, and for checking the places that list placed accessories.

#include <memory>
#include <string>
#include <vector>

#include "tests/game/view/ViewSceneFixture.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {
class Accessories;
class AccessoriesMenager;
}  // namespace game

namespace game::testing {

class AccessorySceneFixture : public ViewSceneFixture {
 protected:
  AccessoriesMenager& editor();
  /// A fresh record copied from the catalog ribbon or rhinestone named `catalogName`.
  static std::shared_ptr<Accessories> FromCatalog(const std::string& catalogName);
  /// Makes `waiting` the dress's waiting accessory, places it on `part` and returns the
  /// new current accessory; the waiting accessory is dropped afterwards, as callers do.
  std::shared_ptr<Accessories> Place(const std::shared_ptr<Accessories>& waiting, const std::string& part,
                                     bool fromSave = false, bool copy = false);
  std::shared_ptr<Accessories> Place(const std::string& catalogName, const std::string& part = "DressTops") {
    return Place(FromCatalog(catalogName), part);
  }
  /// Runs frames until the material highlight of a selection has ended.
  void SettleHighlight();
  /// The clone name of the current accessory; "" when none is current.
  static std::string CurrentName();
  /// The names of the clones under "DecorationsCreated"/`holder`, in child order.
  std::vector<std::string> Clones(const std::string& holder);
  /// The names of the dress's placed accessories, in placement order.
  static std::vector<std::string> Placed();
  /// Every placed accessory is in the dictionary under its clone's name and in its part's
  /// list, and nothing else is in either.
  static ::testing::AssertionResult ListsAgree();
  /// The material on a placed accessory's "Model" child.
  static engine::Material& ModelMaterial(const Accessories& acc);
};

}  // namespace game::testing

#pragma once
// The design on the model: the chosen top, bottom, belt and sleeves (the catalog records
// themselves) and the accessories placed on them. A setter swaps the part on the model,
// carries the surface of the part that was in the slot over to the new one, queues it
// for drawing and shows the part.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Accessories;
class Belt;
class DressBottom;
class DressParts;
class DressTop;
class Pattern;
class Sleeve;

class Dress {
 public:
  /// The most decorations one design carries; the editor and the design reader both hold to it.
  static constexpr std::size_t kMaxAccessories = 200;

  Dress() = default;

  /// False once the design carries kMaxAccessories decorations: the editor then places no
  /// more and tells the player.
  bool CanPlaceAnotherAccessory() const { return lisOfAccessories.size() < kMaxAccessories; }

  /// Puts `dt` on the model; keeps, shows or hides the sleeves as the top accepts them.
  void SetDressTop(const std::shared_ptr<DressTop>& dt);
  void SetDressBottom(const std::shared_ptr<DressBottom>& db);
  void SetBelt(const std::shared_ptr<Belt>& b);
  /// Null hides the current sleeve and keeps it in the slot.
  void SetLeftSleeve(const std::shared_ptr<Sleeve>& ls);
  void SetRightSleeve(const std::shared_ptr<Sleeve>& rs);
  /// Takes every part and accessory off the model; the slots keep their records.
  void RemoveDesign();

  /// The record in the slot named by a dress part type; null for any other name.
  DressParts* GetPartOfDress(std::string_view partOfDress) const;
  /// The id in use in one surface slot ("RedColor", "Pattern", "Detail", ...) of the
  /// part or accessory being edited; −1 for other names.
  int ReturnIdForMaterialPart(std::string_view materialPart);
  /// Index of the last placed accessory whose object is named `accName`, −1 when none.
  int ReturnIndexForAccessories(std::string_view accName) const;
  /// Removes `nameOfAcc` from the dictionary only.
  void RemoveFromList(const std::string& nameOfAcc);

  std::vector<std::shared_ptr<Accessories>> lisOfAccessories;
  std::map<std::string, std::shared_ptr<Accessories>> dicOfAccessories;
  std::shared_ptr<Accessories> currentAccesoriesForPlaceing;
  std::shared_ptr<DressTop> dressTop;
  std::shared_ptr<DressBottom> dressBottom;
  std::shared_ptr<Sleeve> sleeveLeft;
  std::shared_ptr<Sleeve> sleeveRight;
  std::shared_ptr<Belt> belt;
  std::shared_ptr<Pattern> currentMaterialForEditing;

 private:
  template <class T>
  void CarryOver(std::shared_ptr<T>& slot, const std::shared_ptr<T>& part);
  void SetSleeve(std::shared_ptr<Sleeve>& slot, const std::shared_ptr<Sleeve>& sleeve);
  void KeepSleeveForTop(std::shared_ptr<Sleeve>& slot, const std::vector<std::shared_ptr<Sleeve>>& accepted);
};

}  // namespace game

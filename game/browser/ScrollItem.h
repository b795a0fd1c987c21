#pragma once
// One card of the catalog strip, or one button of the saved-designs list. A strip card
// carries a running number and shows the catalog entry with that number: a 3D thumbnail
// of a dress part or accessory, a colour swatch, a pattern or a fabric on its face, with
// the selected frame when the entry is the one in use. Each new number drops the shown
// entry and its textures and loads the next one, so entries out of view can be unloaded.
// A strip card's pictures (the maps it shows, never the masks it does not) are decoded on
// the strip's worker and put on the card when they arrive (ScrollItemLoads.cpp).
// A click applies the entry to the dress, the accessory waiting for placement or the
// edited surface (ScrollItemTap.cpp). A card of the "Load" list holds one saved design
// (ScrollItemSavedDesign.cpp).
//
// Children: "Background" (renderer slot 0 the frame, slot 1 the face; animator trigger
// "Click"), "ModelHolder" (animator bools "DressPart", "Accessories") with "Model" (the
// thumbnail mesh) and "ID" (the shown entry's id); the first two are absent on list buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/GlobalVariables.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Math.h"

namespace engine {
class Material;
class Texture2D;
}

namespace game {

class DressParts;
class MenuMenager;
class ScrollMenager;
class StripAccessoryLink;

class ScrollItem : public engine::Component {
  ENGINE_COMPONENT(ScrollItem)

 public:
  /// The running number: reading gives it, writing renumbers and refills the card.
  class CardNumber {
   public:
    explicit CardNumber(ScrollItem& owner) : owner_(owner) {}
    CardNumber(const CardNumber&) = delete;
    CardNumber& operator=(const CardNumber&) = delete;
    operator int() const { return owner_.myCurrentCardNum; }
    CardNumber& operator=(int value) {
      owner_.SetMyCurrentCardNum(value);
      return *this;
    }
    CardNumber& operator+=(int step) { return *this = owner_.myCurrentCardNum + step; }
    CardNumber& operator-=(int step) { return *this = owner_.myCurrentCardNum - step; }

   private:
    ScrollItem& owner_;
  };

  ScrollItem() = default;
  /// A copy starts as a new, empty card: entries are only valid between two numberings.
  ScrollItem(const ScrollItem& other);

  void Awake() override;
  void Start() override;
  /// Puts the pictures that finished loading on the card.
  void Update() override;

  /// Numbers the card from the second "_"-separated field of its object's name.
  void SetStartNum();
  /// Length of the catalog list shown for a part type; 0 for an unknown type.
  int ReturnLengthOfList(const std::string& typeOfDressPart) const;
  /// Shows the entry at `index` of the shown list; returns its id (−1 for no list).
  int PrepareThumb();
  /// true shows the face and thumbnail, false hides them.
  void HideScrollItem(bool hide);
  /// Drops the shown entry with its textures and resets the card's look; a card that
  /// shows nothing since its last clear is left as it is.
  void ClearScrollItem();

  void SetDressBottom(const std::shared_ptr<DressBottom>& db);
  void SetDressTop(const std::shared_ptr<DressTop>& dt);
  void SetDressBelt(const std::shared_ptr<Belt>& b);
  void SetDressLeftSleeve(const std::shared_ptr<Sleeve>& s);
  void SetDressRightSleeve(const std::shared_ptr<Sleeve>& s);
  void SetRibbon(const std::shared_ptr<Ribbon>& r);
  void SetRhinestone(const std::shared_ptr<Rhinestone>& r);
  void SetRedColor(const std::shared_ptr<MaterialColor>& col);
  void SetGreenColor(const std::shared_ptr<MaterialColor>& col);
  void SetBlueColor(const std::shared_ptr<MaterialColor>& col);
  void SetPattern(const std::shared_ptr<Pattern>& p);
  void SetDressMaterial(const std::shared_ptr<DressMaterial>& m);
  /// Shows the 3D thumbnail of a dress part, ribbon or rhinestone.
  void SetModelOnScrollItem(const DressParts& part);
  /// Frame look selected (true) or not.
  void ActivateSlection(bool activate);
  /// Selected exactly when `id` is the one in use in the shown slot.
  void ResetSelectionForMaterialParts(int id);

  // Taps (ScrollItemTap.cpp).
  /// Applies the shown entry: a dress part, the accessory to place, or a surface slot.
  void OnScrollItemClick();
  /// Sets the pattern repeat of the surface being edited.
  void ChangedTile(int value);

  // The saved-design card (ScrollItemSavedDesign.cpp).
  /// Clears the card and holds a saved design.
  void SetSaveItem(const SaveItem& item);
  /// Puts the held saved design on the model; a design that cannot be read leaves the
  /// current one, tells the player and sets `designLoadFailed`.
  void OnLoadClick();
  /// Deletes the held saved design (its files, or a built-in one's "deleted" marker) and this button.
  void RemoveSavedDesign();

  /// The id of the shown entry, −1 while the card shows nothing.
  int shownId() const { return shownId_; }

  std::shared_ptr<DressBottom> dressBottom;
  std::shared_ptr<DressTop> dressTop;
  std::shared_ptr<Belt> belt;
  std::shared_ptr<Sleeve> leftSleeve;
  std::shared_ptr<Sleeve> rightSleeve;
  /// The card's own copy of the pattern entry it shows.
  std::shared_ptr<Pattern> pattern;
  std::shared_ptr<MaterialColor> redColor;
  std::shared_ptr<MaterialColor> greenColor;
  std::shared_ptr<MaterialColor> blueColor;
  std::shared_ptr<DressMaterial> dressMaterial;
  std::shared_ptr<Ribbon> ribbon;
  std::shared_ptr<Rhinestone> rhinestone;
  std::optional<SaveItem> saveItem;
  /// The last OnLoadClick() could not read its design.
  bool designLoadFailed = false;
  /// Index of the shown entry in its catalog list.
  int index = 0;
  engine::ObjectRef<StripAccessoryLink> accessoriesMenagerScript;
  engine::ObjectRef<MenuMenager> menuMenagerScript;
  engine::ObjectRef<ScrollMenager> scrollMenagerSctipt;
  engine::Color specColorToReset{0, 0, 0, 1};
  float smoothnessToReset = 0.5f;
  int myCurrentCardNum = -1;
  CardNumber MyCurrentCardNum{*this};

 private:
  void SetMyCurrentCardNum(int value);
  void ShowEntryNumber(int id);
  /// Slot 1 of "Background", or null on a list button.
  engine::Material* Face() const;
  /// The thumbnail's own material, or null on a list button.
  engine::Material* ThumbMaterial() const;
  void RemoveThumbMesh();
  void SetMaterialColor(std::shared_ptr<MaterialColor>& slot, const std::shared_ptr<MaterialColor>& col);
  template <class Part>
  void SetPart(std::shared_ptr<Part>& slot, const std::shared_ptr<Part>& part, const DressParts* inUse, bool loadMaps);
  using ShowTexture = std::function<void(std::shared_ptr<engine::Texture2D>)>;
  /// Hands the texture at `path` to `show` once loaded: on the strip's worker, or at once
  /// for a card outside the strip. A clear forgets what is still on its way.
  void ShowWhenLoaded(const std::string& path, ShowTexture show);
  /// The normal and occlusion maps of `part`, onto the record and the thumbnail.
  void LoadPartMaps(const std::shared_ptr<DressParts>& part);
  /// Nothing was shown or held since the last clear.
  bool AlreadyClear() const;
  /// Where every Set operation starts: the card is cleared and about to show an entry.
  void ClearForEntry();
  void ApplyEntry();
  void ApplyAccessoryEntry();
  void ApplyMaterialEntry();
  /// The surface being edited: the current accessory's, else the edited dress part's.
  static DressParts& EditedOwner();

  struct PendingTexture;
  std::vector<std::shared_ptr<PendingTexture>> pendingTextures_;
  int shownId_ = -1;
  /// The card's look and maps are as a clear leaves them (reset by every Set operation).
  bool cleared_ = false;
};

}  // namespace game

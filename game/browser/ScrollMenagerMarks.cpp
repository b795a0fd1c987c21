// ScrollMenager: the marks it keeps on the menus (edited slot, dress map, accessory types,
// match-sleeves button), the previews on the material-slot buttons and the saved-designs list.

#include <string>

#include "game/browser/PartGroups.h"
#include "game/browser/SavedDesignCards.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/browser/links/CardThumbnailLink.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternPainter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {
namespace {

constexpr const char* kDressButtons = "Canvas/EditMaterialDress/Holder/ButtonsHolder";
constexpr const char* kAccessoryButtons = "Canvas/EditMaterialAccessories/Holder/ButtonsHolder";
constexpr const char* kLoadTemplate = "LoadButtonEmpty";
constexpr const char* kLoadView = "Canvas/Load/Panel/Holder/ScrollRect";

const char* SlotButtonsPath() { return GlobalVariables::currentAccessories ? kAccessoryButtons : kDressButtons; }

/// The material-slot button of a slot type, or null for other types.
const char* SlotButtonName(std::string_view type) {
  using namespace parttype;
  // The returned names double as child names under the buttons holder and as path prefixes for the
  // previews. The three colour slots follow button order, not mask channel order: kGreenColor
  // leads to "Color2", whose color2 is painted where the mask is blue.
  if (type == kPattern) return "Pattern";
  if (type == kDetail) return "NormalDetail";
  if (type == kRedColor) return "Color1";
  if (type == kGreenColor) return "Color2";
  if (type == kBlueColor) return "Color3";
  return nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// A null object or one without a UiImage is skipped, so callers can pass the result of Find
// unchecked.
void SetImageEnabled(engine::GameObject* object, bool enabled) {
  if (auto* image = object ? object->GetComponent<engine::UiImage>() : nullptr) image->SetEnabled(enabled);
}

// The mark of a map button is its first child, found by position and not by name, so the child
// order in the scene matters.
void SetFirstChildImage(engine::GameObject& button, bool enabled) {
  if (button.childCount() > 0) SetImageEnabled(button.GetChild(0), enabled);
}

engine::UiImage* ImageAt(engine::GameObject& buttons, const std::string& path) {
  engine::GameObject* object = buttons.Find(path);
  return object ? object->GetComponent<engine::UiImage>() : nullptr;
}

void SetTextAt(engine::GameObject& buttons, const std::string& path, int id) {
  engine::GameObject* object = buttons.Find(path);
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->SetText(std::to_string(id));
}

// A null colour leaves the swatch as it was instead of resetting it.
void SetSwatch(engine::GameObject& buttons, const char* button, const std::shared_ptr<MaterialColor>& colour) {
  if (engine::UiImage* image = ImageAt(buttons, std::string(button) + "/ImageMask/Image"); image && colour) {
    image->SetColor(colour->color);
  }
}

// A null texture clears the sprite but keeps the image's tint, so a slot without a preview does
// not go on showing the previous surface's picture.
void ShowPreview(engine::GameObject& buttons, const char* button, const std::shared_ptr<engine::Texture2D>& texture) {
  if (engine::UiImage* image = ImageAt(buttons, std::string(button) + "/ImageMask/Image")) {
    image->SetSprite(texture ? engine::Sprite::Create(texture) : nullptr);
    // The scene tints the button's icon; a preview shows its own colours.
    if (texture) image->SetColor(engine::Color(1));
  }
}

engine::Color ColourOf(const std::shared_ptr<MaterialColor>& colour) { return colour ? colour->color : engine::Color(1); }

// The pattern's mask preview painted in the surface's colours, the way the generator
// paints the garment (red coverage takes colour 1, blue colour 2, green colour 3).
std::shared_ptr<engine::Texture2D> PaintedPreview(const Pattern& look) {
  // Without a mask there is nothing to paint; the null result makes ShowPreview empty the button.
  if (!look.channelMapPreview) return nullptr;
  const engine::Image& mask = look.channelMapPreview->image();
  engine::PatternPainter painter;
  // The painter is handed the address of the mask, which belongs to the preview texture that
  // `look` holds, so `look` must keep that texture until painting ends. The list is in channel
  // order red, green, blue, hence color1, color3, color2; swapping the last two would exchange two
  // colours in the preview. A missing colour falls back to Color(1).
  painter.Prepare(&mask, mask.width, mask.height, {1, 0, 0, 1},
                  {ColourOf(look.color1), ColourOf(look.color3), ColourOf(look.color2)});
  // The full range of mask rows is widened before any row is painted, since PaintRows works from
  // the prepared mask.
  painter.WidenMaskRows(0, painter.maskRows());
  engine::Image painted(mask.width, mask.height);
  painter.PaintRows(painted, 0, painted.height);
  return std::make_shared<engine::Texture2D>(std::move(painted), engine::TextureColorSpace::Srgb, false);
}

// Sets the same repeat on both axes of a material looked up by name; an unknown name or an empty
// entry is ignored.
void SetRepeat(const char* materialName, float repeat) {
  const auto found = GlobalVariables::materials.find(materialName);
  if (found == GlobalVariables::materials.end() || !found->second) return;
  found->second->SetFloat("RepeatX", repeat);
  found->second->SetFloat("RepeatY", repeat);
}

}  // namespace

void ScrollMenager::SelectMaterialPartToChange() {
  engine::GameObject* buttons = FindSceneObject(SlotButtonsPath());
  // With no slot type set, the present mark is left alone. The same holds below for a type that
  // has no button, because SelectDeselect is then not called.
  if (!buttons || GlobalVariables::partToRefresh.empty()) return;
  const char* name = SlotButtonName(GlobalVariables::partToRefresh);
  if (name) SelectDeselect(buttons->Find(name));
}

void ScrollMenager::SelectDeselect(engine::GameObject* parent) {
  // The old mark goes before the null check, so passing null, as when Find misses the button,
  // leaves no slot marked. Marking the button that is already marked also works, since it is first
  // cleared and then set again.
  DeselectCurrentSelected();
  if (!parent) return;
  SetActive(parent->Find("Deselect"), false);
  SetActive(parent->Find("Select"), true);
  selectedMaterialPart = parent;
}

void ScrollMenager::DeselectCurrentSelected() {
  // The reference is reset at the end, which makes a second call do nothing.
  if (!selectedMaterialPart) return;
  SetActive(selectedMaterialPart->Find("Deselect"), true);
  SetActive(selectedMaterialPart->Find("Select"), false);
  selectedMaterialPart = nullptr;
}

void ScrollMenager::DisableMetchSleeves(const std::string& typeOfDress) {
  // Material slots return early so that moving from a sleeve to, say, its pattern slot keeps the
  // button's present state.
  if (!menuMenagerScript || partgroup::IsMaterialSlot(typeOfDress)) return;
  const bool sleeves = typeOfDress == parttype::kDressLeftSleeves || typeOfDress == parttype::kDressRightSleeves;
  menuMenagerScript->HideMetchSleeves(!sleeves);
}

void ScrollMenager::ChangeSelectionOnMap() {
  engine::GameObject* holder = FindSceneObject("Canvas/SelectModels/DressMap/Holder");
  if (!holder) return;
  const std::string& part = GlobalVariables::typeOfDressPart;
  // A chosen accessory type takes precedence: while typeOfAccessories is set, editingPart is false
  // and the loop switches the mark off on each part button, even if typeOfDressPart still names a
  // part.
  const bool editingPart = !part.empty() && GlobalVariables::typeOfAccessories.empty();
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    engine::GameObject& button = *holder->GetChild(i);
    // These two children are not part buttons, so their own first child must keep its state.
    if (button.name() == "Background" || button.name() == "Image") continue;
    SetFirstChildImage(button, editingPart && button.name() == part);
  }
}

void ScrollMenager::ClearSelectionOnMap() {
  if (menuMenagerScript) menuMenagerScript->HideShareDesignBtn(true);
  // Without a menu controller or a current menu, the accessory marks are looked for under
  // "Canvas/AddAccessories".
  const Menu* current = menuMenagerScript ? menuMenagerScript->CurrentMenu : nullptr;
  const bool selectModels = current && current->gameObject().name() == "SelectModels";
  if (engine::GameObject* menu = FindSceneObject(selectModels ? "Canvas/SelectModels" : "Canvas/AddAccessories")) {
    SetImageEnabled(menu->Find("ChooseTypeOfAccessories/Rhinestones/Selected"), false);
    SetImageEnabled(menu->Find("ChooseTypeOfAccessories/Ribbons/Selected"), false);
  }
  // The part buttons sit under the map's "Holder"; their marks are cleared there.
  engine::GameObject* holder = FindSceneObject("Canvas/SelectModels/DressMap/Holder");
  // The accessory marks are already cleared by now, so a missing dress map affects only the part
  // marks.
  if (!holder) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    engine::GameObject& button = *holder->GetChild(i);
    if (button.name() != "Background") SetFirstChildImage(button, false);
  }
}

void ScrollMenager::ChangeSelectionOnChoseAccessoriesMap() {
  if (menuMenagerScript) menuMenagerScript->ChangeSelectionOnButtons(GlobalVariables::typeOfAccessories);
}

void ScrollMenager::RefreshPictursOnThumbs() {
  // The current accessory wins over the dress part, matching the choice SlotButtonsPath makes; the
  // two must agree or one surface's previews would land on the other's menu.
  DressParts* owner = GlobalVariables::currentAccessories.get();
  if (!owner) owner = GlobalVariables::dress->GetPartOfDress(GlobalVariables::typeOfDressPart);
  engine::GameObject* buttons = FindSceneObject(SlotButtonsPath());
  if (!owner || !owner->refToDressMat || !buttons) return;
  // The previews are built from a local Pattern filled from the owner's, and textures are loaded
  // through it before they are read. PaintedPreview and the detail preview below depend on that
  // order.
  Pattern working;
  working.SetValues(*owner->refToDressMat);
  owner->LoadTextures_AO_N();
  working.LoadTextures();
  working.detailMap->LoadTextures();

  SetSwatch(*buttons, "Color1", working.color1);
  // The first colour's button is never hidden here. With numOfColors at 2, "Color2" is shown and
  // filled while "Color3" is hidden and keeps its old swatch and number.
  SetActive(buttons->Find("Color2"), working.numOfColors >= 2);
  SetActive(buttons->Find("Color3"), working.numOfColors == 3);
  if (working.numOfColors >= 2) SetSwatch(*buttons, "Color2", working.color2);
  if (working.numOfColors == 3) SetSwatch(*buttons, "Color3", working.color3);

  // When the tile slider is offered, this leaves the material's repeat untouched; otherwise the
  // surface's own tile count is written to it. The detail material is put back to 1 in either
  // case.
  if (!HAS_TILLING) SetRepeat("SriteTilePattern", float(working.currentTile));
  ShowPreview(*buttons, "Pattern", PaintedPreview(working));
  SetRepeat("SriteTileDetail", 1);
  ShowPreview(*buttons, "NormalDetail", working.detailMap->detailNormalMapPreview);

  SetTextAt(*buttons, "NormalDetail/ImageMask/ID", working.detailMap->id);
  SetTextAt(*buttons, "Pattern/ImageMask/ID", working.id);
  // The number labels use the same colour-count conditions as the swatches, plus a null check
  // because the id is read from the colour itself.
  if (working.numOfColors == 3 && working.color3) SetTextAt(*buttons, "Color3/ImageMask/ID", working.color3->id);
  if (working.numOfColors >= 2 && working.color2) SetTextAt(*buttons, "Color2/ImageMask/ID", working.color2->id);
  if (working.color1) SetTextAt(*buttons, "Color1/ImageMask/ID", working.color1->id);
}

void ScrollMenager::RefreshLoad() {
  engine::GameObject& content = RequireSceneObject(std::string(kLoadView) + "/Content");
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    engine::GameObject& child = *content.GetChild(i);
    // The texture is released before its card is destroyed. The template goes through this step as
    // well if it carries a thumbnail loader, but it survives the rebuild by its name.
    if (auto* thumbnail = child.GetComponent<CardThumbnailLink>()) thumbnail->DeleteTexture();
    if (child.name() != kLoadTemplate) child.scene().Destroy(child);
  }
  if (auto* view = RequireSceneObject(kLoadView).GetComponent<engine::ScrollRect>()) {
    FitSavedDesignCards(*view, GlobalVariables::listSaveItem);
  }
}

}  // namespace game

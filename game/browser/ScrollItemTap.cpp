// ScrollItem: what a tap on a strip card puts on the dress (a part, an accessory, a
// pattern, fabric or colour) and the tile slider's change.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/browser/links/StripAccessoryLink.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/menus/ClickSound.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"

namespace game {

// A tap counts only when the number lies inside the list now shown: with 12 entries, 0 to 11 pass,
// while −1 and 12 do nothing. The name in `partToRefresh` is cleared when the strip closes, which
// leaves no list to tap.
void ScrollItem::OnScrollItemClick() {
  if (myCurrentCardNum < 0 || myCurrentCardNum >= ReturnLengthOfList(GlobalVariables::partToRefresh)) return;
  if (engine::GameObject* scripts = FindSceneObject(kControllersHolder)) PlayClickSound(*scripts);
  ActivateSlection(true);
  engine::GameObject* background = gameObject().Find("Background");
  if (auto* animator = background ? background->GetComponent<engine::Animator>() : nullptr) animator->SetTrigger("Click");
  ApplyEntry();
}

namespace {

// Gives 0 to 2. A missing sleeve record counts as hidden, since the null test comes before `show`
// is read.
int ShownSleeves(const Dress& dress) {
  return int(dress.sleeveLeft && dress.sleeveLeft->show) + int(dress.sleeveRight && dress.sleeveRight->show);
}

}  // namespace

// The first filled slot decides what is applied, so the card must hold one entry at a time.
// Colours, fabrics and patterns share the last branch because they change a surface and not a
// part.
void ScrollItem::ApplyEntry() {
  Dress& dress = *GlobalVariables::dress;
  if (dressBottom) {
    dress.SetDressBottom(dressBottom);
  } else if (dressTop) {
    // Counted before the top changes, as SetDressTop() can alter the sleeves. Two shown before and
    // none after brings up the message; an equal count stays silent.
    const int sleevesBefore = ShownSleeves(dress);
    dress.SetDressTop(dressTop);
    if (menuMenagerScript) {
      menuMenagerScript->DisableLeftRightSleeveButtons();
      // Sleeves that go with a top that takes none should not vanish without a word.
      if (ShownSleeves(dress) < sleevesBefore) menuMenagerScript->ShowMessageOnPopup(messages::kSleevesRemoved);
    }
  } else if (belt) {
    dress.SetBelt(belt);
  } else if (leftSleeve) {
    dress.SetLeftSleeve(leftSleeve);
  } else if (rightSleeve) {
    dress.SetRightSleeve(rightSleeve);
  } else if (ribbon) {
    dress.currentAccesoriesForPlaceing = std::make_shared<Accessories>();
    dress.currentAccesoriesForPlaceing->SetValues(*ribbon);
    ApplyAccessoryEntry();
  } else if (rhinestone) {
    dress.currentAccesoriesForPlaceing = std::make_shared<Accessories>();
    dress.currentAccesoriesForPlaceing->SetValuesForInstantiate(*rhinestone);
    ApplyAccessoryEntry();
  } else {
    ApplyMaterialEntry();
  }
}

// Ends in one of two ways: the selected accessory is reshaped and nothing is left waiting, or the
// new accessory stays in `currentAccesoriesForPlaceing` to be placed.
void ScrollItem::ApplyAccessoryEntry() {
  // A reference to the dress's own pointer, so setting `waiting` to null below also empties it on
  // the dress.
  std::shared_ptr<Accessories>& waiting = GlobalVariables::dress->currentAccesoriesForPlaceing;
  const std::shared_ptr<Accessories>& selected = GlobalVariables::currentAccessories;
  if (accessoriesMenagerScript && accessoriesMenagerScript->changeMesh() && selected) {
    // The selected placed accessory takes the new shape and keeps its place and surface.
    if (!waiting->refToModel) throw std::runtime_error("accessory '" + waiting->name + "' has no model");
    selected->SetModel(*waiting->refToModel);
    selected->SetIsRhinestone(waiting->isRhinestone());
    selected->id = waiting->id;
    selected->refToDressMat->ambientOcclusionMap = waiting->ambientOcclusionMap;
    selected->refToDressMat->normalMap = waiting->normalMap;
    selected->SetMaterial();
    waiting = nullptr;
    return;
  }
  if (ribbon) {
    engine::LogInfo("TURI AO");
    ribbon->LoadTextures_AO_N();  // the card may still be waiting for them
    waiting->ambientOcclusionMap = ribbon->ambientOcclusionMap;
    waiting->normalMap = ribbon->normalMap;
  }
}

// A selected accessory comes before the dress part. The result is a reference, so a part name
// without a record throws instead of giving null.
DressParts& ScrollItem::EditedOwner() {
  if (GlobalVariables::currentAccessories) return *GlobalVariables::currentAccessories;
  DressParts* part = GlobalVariables::dress->GetPartOfDress(GlobalVariables::typeOfDressPart);
  if (!part) throw std::runtime_error("no dress part '" + GlobalVariables::typeOfDressPart + "' is being edited");
  return *part;
}

// Works on a copy of the edited surface: the copy takes over the current values, one choice is
// changed, and SetRefToDressMaterial() gets the result. The other colours or the fabric therefore
// survive a tap.
void ScrollItem::ApplyMaterialEntry() {
  // Choosing a surface gives up an accessory that was still waiting to be placed.
  GlobalVariables::dress->currentAccesoriesForPlaceing = nullptr;
  DressParts& target = EditedOwner();
  Pattern mat;
  mat.SetValues(*target.refToDressMat);
  // Colours and patterns ask for a new diffuse picture only. The fabric branch sets the two flags
  // the other way round.
  const auto drawColours = [&mat] {
    mat.generateNormal = false;
    mat.generateDiffuse = true;
  };
  if (redColor) {
    mat.color1 = redColor;
    drawColours();
  } else if (greenColor) {
    mat.color2 = greenColor;
    drawColours();
  } else if (blueColor) {
    mat.color3 = blueColor;
    drawColours();
  } else if (dressMaterial) {
    dressMaterial->LoadTextures();  // the card shows the map only, perhaps not yet
    mat.detailMap->SetValues(*dressMaterial);
    mat.generateNormal = true;
    mat.generateDiffuse = false;
  } else {
    drawColours();
    pattern->LoadTextures();  // the card shows the preview only, perhaps not yet
    mat.TakePatternChoice(*pattern);
    // The tile slider needs a strip with tiling and a pattern of several colours. With tiling on,
    // 3 colours and tile 4 give (true, 4); a one-colour pattern gives (false, 0).
    const bool tiles = scrollMenagerSctipt && scrollMenagerSctipt->HAS_TILLING && pattern->numOfColors > 1;
    if (menuMenagerScript) menuMenagerScript->OpenTileHolder(tiles, tiles ? pattern->currentTile : 0);
  }
  // Must be set before the surface is handed over in the next call, so that it carries the id of
  // the accessory it belongs to.
  if (GlobalVariables::currentAccessories) mat.idOfAccessory = GlobalVariables::currentAccessories->instantiateId;
  target.SetRefToDressMaterial(mat);
  if (GlobalVariables::typeOfAccessories != parttype::kRhinestones && scrollMenagerSctipt) {
    scrollMenagerSctipt->RefreshPictursOnThumbs();
  }
}

// Edits the owner's pattern in place, unlike a tap, which builds a copy. Only the diffuse picture
// is asked for again, since the repeat is all that changed.
void ScrollItem::ChangedTile(int value) {
  DressParts& owner = EditedOwner();
  Pattern* edited = owner.refToDressMat.get();
  if (!edited) return;
  edited->currentTile = value;
  edited->generateNormal = false;
  edited->generateDiffuse = true;
  owner.SetRefToDressMaterial(*edited);
  if (GlobalVariables::typeOfAccessories != parttype::kRhinestones && scrollMenagerSctipt) {
    scrollMenagerSctipt->RefreshPictursOnThumbs();
  }
}

}  // namespace game

// Parser: putting a read design on the model. The surfaces go into the catalog records
// first, so that the dress setters carry them over onto the model.

#include <stdexcept>

#include "game/data/Parser.h"
#include "game/data/SavedDesign.h"
#include "game/data/links/DesignTurnLink.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "game/model/links/AccessoryPlacementLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {
namespace {

using GV = GlobalVariables;

template <class T>
void TakeOff(std::shared_ptr<T>& slot) {
  if (slot) slot->Hide();
  slot = nullptr;
}

void TakeOffParts(Dress& dress) {
  TakeOff(dress.dressTop);
  TakeOff(dress.dressBottom);
  TakeOff(dress.sleeveLeft);
  TakeOff(dress.sleeveRight);
  TakeOff(dress.belt);
  dress.dicOfAccessories = {};
}

template <class T>
const std::shared_ptr<T>& TakeSurface(const SavedPart<T>& part) {
  part.record->LoadTextures_AO_N();
  part.record->refToDressMat->SetValues(*part.surface);
  return part.record;
}

// The editor creates each accessory's object on the dress; the saved place is then put back.
void PlaceAccessories(Dress& dress, const std::vector<std::shared_ptr<Accessories>>& accessories) {
  if (accessories.empty()) return;
  AccessoryPlacementLink& editor = RequireController<AccessoryPlacementLink>();
  for (const auto& saved : accessories) {
    auto record = std::make_shared<Accessories>();
    record->SetValuesForInstantiate(*saved);
    dress.currentAccesoriesForPlaceing = std::make_shared<Accessories>();
    dress.currentAccesoriesForPlaceing->SetValuesForInstantiate(*record);
    GV::typeOfDressPart = record->placedOnDressPart;
    GV::currentAccessories = nullptr;
    // The design check keeps a file within the limit; a full dress takes no more.
    if (!editor.PlaceRecordedAccessory(false)) break;
    engine::Transform& placed = GV::currentAccessories->refToModel->transform();
    placed.SetLocalPosition(record->position());
    placed.SetLocalEulerAngles(record->localEulerAngles);
  }
  // Placed: the last one must not stay waiting for a placement touch (it would also block
  // selecting an accessory by a tap).
  dress.currentAccesoriesForPlaceing = nullptr;
}

}  // namespace

void Parser::ApplySavedDesign(const SavedDesign& design) {
  Dress& dress = *GV::dress;
  TakeOffParts(dress);
  const auto& top = TakeSurface(design.dressTop);
  const auto& bottom = TakeSurface(design.dressBottom);
  const auto& belt = TakeSurface(design.belt);
  if (design.leftSleeve.record) dress.SetLeftSleeve(TakeSurface(design.leftSleeve));
  if (design.rightSleeve.record) dress.SetRightSleeve(TakeSurface(design.rightSleeve));
  dress.SetBelt(belt);
  dress.SetDressBottom(bottom);
  dress.SetDressTop(top);
  PlaceAccessories(dress, design.accessories);
  GV::currentAccessories = nullptr;
  RequireController<DesignTurnLink>().TurnModelTo(design.rotation);
  GV::typeOfDressPart = parttype::kDressBelts;
}

}  // namespace game

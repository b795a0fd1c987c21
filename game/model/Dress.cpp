/*
 * Swaps parts in and out of the design's slots while the look the user gave a slot survives the
 * swap. A setter copies the surface of the old part into a local Pattern, hides that part, puts
 * the new part's own maps and material on the copy and passes it to the new part. Sleeves follow
 * the top: changing it may hide, show or fill them. Accessories sit in a list and in a dictionary
 * by object name, and removal has to keep both in step with the scene.
 */
#include "game/model/Dress.h"

#include <stdexcept>

#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace game {
namespace {

// The new part's own maps and material, on the surface carried over from the old part.
void TakeOwnMaps(Pattern& mat, const DressParts& part) {
  // These four belong to the mesh of the part. Left as copied, the new part would be drawn with
  // the maps and the material of the old one.
  mat.normalMap = part.normalMap;
  mat.ambientOcclusionMap = part.ambientOcclusionMap;
  mat.material = part.refToMaterial;
  mat.aoIntensity = part.aoIntensity;
}

}  // namespace

template <class T>
void Dress::CarryOver(std::shared_ptr<T>& slot, const std::shared_ptr<T>& part) {
  // A local copy, taken before the slot changes hands. An empty slot has no surface to pass on, so
  // the part keeps its own.
  Pattern mat;
  if (slot) {
    mat.SetValues(*slot->refToDressMat);
    // Hiding comes before Show() below, so choosing the part already in the slot leaves it
    // visible, though Hide() has removed its accessories.
    slot->Hide();
  } else {
    mat.SetValues(*part->refToDressMat);
  }
  // Must run before TakeOwnMaps(), which copies the map pointers loaded here.
  part->LoadTextures_AO_N();
  mat.LoadTextures();
  slot = part;
  TakeOwnMaps(mat, *part);
  part->SetRefToDressMaterial(mat);
  part->Show();
}

void Dress::SetDressTop(const std::shared_ptr<DressTop>& dt) {
  // The sleeves are changed on the global design, so GlobalVariables::dress must be set before a
  // top is chosen.
  Dress& dress = *GlobalVariables::dress;
  dress.KeepSleeveForTop(dress.sleeveLeft, dt->listLeftSleeves);
  dress.KeepSleeveForTop(dress.sleeveRight, dt->listRightSleeves);
  CarryOver(dressTop, dt);
}

void Dress::KeepSleeveForTop(std::shared_ptr<Sleeve>& slot, const std::vector<std::shared_ptr<Sleeve>>& accepted) {
  if (slot) {
    if (accepted.empty()) {
      slot->Hide();
    } else {
      // The sleeve in the slot is kept even if it is not in `accepted`. After a sleeveless top has
      // hidden it, the next top with sleeves brings the same one back; only an empty slot takes
      // the first accepted sleeve.
      slot->Show();
    }
  } else {
    SetSleeve(slot, accepted.empty() ? nullptr : accepted.front());
  }
}

void Dress::SetDressBottom(const std::shared_ptr<DressBottom>& db) { CarryOver(dressBottom, db); }

void Dress::SetBelt(const std::shared_ptr<Belt>& b) { CarryOver(belt, b); }

void Dress::SetLeftSleeve(const std::shared_ptr<Sleeve>& ls) { SetSleeve(sleeveLeft, ls); }

void Dress::SetRightSleeve(const std::shared_ptr<Sleeve>& rs) { SetSleeve(sleeveRight, rs); }

void Dress::SetSleeve(std::shared_ptr<Sleeve>& slot, const std::shared_ptr<Sleeve>& sleeve) {
  Pattern mat;
  if (slot) {
    mat.SetValues(*slot->refToDressMat);
    slot->Hide();
  } else if (sleeve) {
    mat.SetValues(*sleeve->refToDressMat);
  }
  // Returning before the assignment leaves the hidden sleeve in the slot, so its surface is still
  // there for the next one.
  if (!sleeve) return;
  sleeve->LoadTextures_AO_N();
  mat.LoadTextures();
  slot = sleeve;
  TakeOwnMaps(mat, *sleeve);
  sleeve->Show();
  sleeve->SetRefToDressMaterial(mat);
}

void Dress::RemoveDesign() {
  for (DressParts* part : {static_cast<DressParts*>(dressBottom.get()), static_cast<DressParts*>(dressTop.get()),
                           static_cast<DressParts*>(belt.get()), static_cast<DressParts*>(sleeveLeft.get()),
                           static_cast<DressParts*>(sleeveRight.get())}) {
    // Parts go first: Hide() takes their accessories out of both collections and destroys the
    // objects, so the loop below meets only what no part had listed.
    if (part) part->Hide();
  }
  for (const auto& [objectName, accessory] : dicOfAccessories) {
    if (!accessory->isRhinestone() && accessory->refToMaterial) {
      accessory->refToMaterial->SetTexture("_BumpMap", nullptr);
      accessory->refToMaterial->SetTexture("_MainTex", nullptr);
    }
    if (accessory->refToModel) accessory->refToModel->scene().Destroy(*accessory->refToModel);
  }
  lisOfAccessories.clear();
  dicOfAccessories.clear();
  currentMaterialForEditing.reset();
  currentAccesoriesForPlaceing.reset();
}

// The pointer does not own the record; the slot does, so it should not be kept across a swap.
DressParts* Dress::GetPartOfDress(std::string_view partOfDress) const {
  using namespace parttype;
  if (partOfDress == kDressBottoms) return dressBottom.get();
  if (partOfDress == kDressTops) return dressTop.get();
  if (partOfDress == kDressBelts) return belt.get();
  if (partOfDress == kDressLeftSleeves) return sleeveLeft.get();
  if (partOfDress == kDressRightSleeves) return sleeveRight.get();
  return nullptr;
}

int Dress::ReturnIdForMaterialPart(std::string_view materialPart) {
  // A selected accessory wins over the selected dress part.
  const DressParts* source = GlobalVariables::currentAccessories.get();
  if (!source) source = GlobalVariables::dress->GetPartOfDress(GlobalVariables::typeOfDressPart);
  if (!source) throw std::runtime_error("no part or accessory is being edited");
  // A side effect of the query: the pattern becomes the one being edited even when the name is
  // unknown and the result is −1.
  currentMaterialForEditing = source->refToDressMat;
  const Pattern& pattern = *currentMaterialForEditing;
  auto colorId = [&](const std::shared_ptr<MaterialColor>& slot) {
    if (!slot) throw std::runtime_error("colour slot " + std::string(materialPart) + " is empty");
    return slot->id;
  };
  using namespace parttype;
  if (materialPart == kRedColor) return colorId(pattern.color1);
  if (materialPart == kGreenColor) return colorId(pattern.color2);
  if (materialPart == kBlueColor) return colorId(pattern.color3);
  if (materialPart == kPattern) return pattern.id;
  if (materialPart == kDetail) return pattern.detailMap->id;
  return -1;
}

int Dress::ReturnIndexForAccessories(std::string_view accName) const {
  // Runs from the end so that the last of several equal names wins. The index is signed because an
  // unsigned one could never drop below 0 to end the loop.
  for (int i = int(lisOfAccessories.size()) - 1; i >= 0; --i) {
    const auto& accessory = lisOfAccessories[std::size_t(i)];
    if (accessory->refToModel && accessory->refToModel->name() == accName) return i;
  }
  return -1;
}

// Erasing an absent name does nothing, which lets Accessories::UpdateDescription() call this for
// objects not yet registered.
void Dress::RemoveFromList(const std::string& nameOfAcc) { dicOfAccessories.erase(nameOfAcc); }

}  // namespace game

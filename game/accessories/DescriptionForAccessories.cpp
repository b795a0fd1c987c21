/*
 * Turns trigger events between accessories into a list of overlap partners on the edited record,
 * and picks the model's look by whether that list is empty. Both events pass the same filter, so a
 * detector not bound to the current accessory changes nothing. SetAccessories must bind the
 * detector first, as an unbound one ignores events and blink steps. The look is then either
 * swapped directly or left to the animator, whose events call back into ChangeMaterialForBlink.
 */
#include "game/accessories/DescriptionForAccessories.h"

#include <algorithm>

#include "game/accessories/AccessoriesMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace game {
namespace {

using GV = GlobalVariables;

std::shared_ptr<engine::Material> RegistryMaterial(const std::string& name) {
  const auto found = GV::materials.find(name);
  return found == GV::materials.end() ? nullptr : found->second;
}

}  // namespace

void DescriptionForAccessories::Start() {
  if (const auto shared = RegistryMaterial("WrongPosition")) {
    wrongPositionMaterial = std::make_shared<engine::Material>(*shared);
  }
  // Kept as the shared object, not a copy, because ChangeMaterialForBlink recognises the blinking
  // look by comparing pointers.
  wrongPositionMaterialForBlink = RegistryMaterial("WrongPosChangeColor");
  accessoriesMenagerScript = FindController<AccessoriesMenager>();
}

// The record must already have its scene object, which is dereferenced here without a test.
void DescriptionForAccessories::SetAccessories(const Accessories& acc) {
  ID = acc.instantiateId;
  NAME_OF_ACC = acc.refToModel->name();
}

Accessories* DescriptionForAccessories::EditedRecordTouching(engine::Collider& other, std::string& partner) const {
  Accessories* current = GV::currentAccessories.get();
  if (NAME_OF_ACC.empty() || !current || current->instantiateId != ID) return nullptr;
  if (!other.gameObject().GetComponent<DescriptionForAccessories>()) return nullptr;
  engine::GameObject* parent = other.gameObject().parent();
  if (!parent) return nullptr;
  // The detector sits on the "Model" child, whose name is the same for each accessory, so the
  // parent's name is what tells partners apart.
  partner = parent->name();
  return current;
}

void DescriptionForAccessories::OnTriggerEnter(engine::Collider& other) {
  std::string partner;
  Accessories* edited = EditedRecordTouching(other, partner);
  if (!edited) return;
  auto& with = edited->collidedWith;
  // A partner is listed once, so a single exit is enough to remove it.
  if (std::find(with.begin(), with.end(), partner) != with.end()) return;
  with.push_back(partner);
  edited->stopMove = true;
  engine::Renderer* renderer = OwnRenderer();
  // Captured once and before the look changes. Taking it again during an overlap could store the
  // wrong-position material as the accessory's own.
  if (!currentMaterial && renderer) currentMaterial = renderer->sharedMaterial();
  ShowWrongPosition(true);
}

// Restores the normal state only when the last partner has gone: with A and B listed, leaving A
// keeps `stopMove` and the warning, and leaving B clears both.
void DescriptionForAccessories::OnTriggerExit(engine::Collider& other) {
  std::string partner;
  Accessories* edited = EditedRecordTouching(other, partner);
  if (!edited) return;
  auto& with = edited->collidedWith;
  with.erase(std::remove(with.begin(), with.end(), partner), with.end());
  if (!with.empty()) return;
  edited->stopMove = false;
  ShowWrongPosition(false);
}

void DescriptionForAccessories::ShowWrongPosition(bool wrong) {
  if (AnimatesWrongPosition()) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("WrongPos", wrong);
    // The blink may stop on its second look; the accessory's own comes back with it.
    if (wrong) return;
  }
  // Reached for the static look, and also when a blink ends. If no material was ever captured, the
  // renderer keeps what it has.
  engine::Renderer* renderer = OwnRenderer();
  const std::shared_ptr<engine::Material>& look = wrong ? wrongPositionMaterial : currentMaterial;
  if (renderer && look) renderer->SetSharedMaterial(look);
}

void DescriptionForAccessories::ChangeMaterialForBlink() {
  if (NAME_OF_ACC.empty()) return;
  engine::Renderer* renderer = OwnRenderer();
  if (!renderer) return;
  // The renderer itself holds the blink state, so no separate flag is needed: from the own look
  // the first step shows the blink material, and the second brings the own look back.
  const bool blinking = renderer->sharedMaterial() == wrongPositionMaterialForBlink;
  const std::shared_ptr<engine::Material>& look = blinking ? currentMaterial : wrongPositionMaterialForBlink;
  if (look) renderer->SetSharedMaterial(look);
}

// Looks the model up through the dress on each call and keeps no pointer, so a record that has
// been removed or has no scene object yields null.
engine::Renderer* DescriptionForAccessories::OwnRenderer() const {
  if (!GV::dress) return nullptr;
  const auto found = GV::dress->dicOfAccessories.find(NAME_OF_ACC);
  if (found == GV::dress->dicOfAccessories.end() || !found->second->refToModel) return nullptr;
  engine::GameObject* model = found->second->refToModel->Find("Model");
  return model ? model->GetComponent<engine::Renderer>() : nullptr;
}

bool DescriptionForAccessories::AnimatesWrongPosition() const {
  return accessoriesMenagerScript && accessoriesMenagerScript->ANIMATE_WRONG_POSITION;
}

}  // namespace game

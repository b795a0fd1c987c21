/*
 * Resolves the objects that accessory operations work on, from the global state or from a record,
 * so that callers get references and need no null tests. The renderer and collider lookups both go
 * through ModelOf, so a missing model is reported before a missing component.
 */
#include "game/accessories/AccessoryLookups.h"

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace game::accessories {

using GV = GlobalVariables;

Dress& CurrentDress() {
  if (!GV::dress) throw std::runtime_error("there is no dress to put accessories on");
  return *GV::dress;
}

// The dress's shared pointer owns the record, so the reference must not be used after the waiting
// slot is cleared unless another owner exists.
Accessories& Waiting() {
  const auto& waiting = CurrentDress().currentAccesoriesForPlaceing;
  if (!waiting) throw std::runtime_error("no accessory waits for placing");
  return *waiting;
}

Accessories& Current() {
  if (!GV::currentAccessories) throw std::runtime_error("no accessory is current");
  return *GV::currentAccessories;
}

// One error covers both a record without a scene object and a scene object without the child.
engine::GameObject& ModelOf(const Accessories& acc) {
  engine::GameObject* model = acc.refToModel ? acc.refToModel->Find("Model") : nullptr;
  if (!model) throw std::runtime_error("accessory '" + acc.name + "' has no \"Model\" child");
  return *model;
}

engine::Renderer& RendererOf(const Accessories& acc) {
  auto* renderer = ModelOf(acc).GetComponent<engine::Renderer>();
  if (!renderer) throw std::runtime_error("accessory '" + acc.name + "' has no \"Model\" renderer");
  return *renderer;
}

engine::Collider& ColliderOf(const Accessories& acc) {
  auto* collider = ModelOf(acc).GetComponent<engine::Collider>();
  if (!collider) throw std::runtime_error("accessory '" + acc.name + "' has no \"Model\" collider");
  return *collider;
}

const std::shared_ptr<engine::Material>& SharedMaterial(const std::string& name) {
  const auto found = GV::materials.find(name);
  // A registered name holding a null material counts as missing, so the returned pointer is never
  // null.
  if (found == GV::materials.end() || !found->second) throw std::runtime_error("no shared material \"" + name + "\"");
  return found->second;
}

std::string TypeOfAccessories(const Accessories& acc) {
  return std::string(acc.isRhinestone() ? parttype::kRhinestones : parttype::kRibbons);
}

}  // namespace game::accessories

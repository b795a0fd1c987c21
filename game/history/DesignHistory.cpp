/*
 * Finds design edits by comparison, so the editing code does not have to report them. Each
 * LateUpdate refreshes the buttons, reads the keys and, once input and editor are at rest, commits
 * the captured design if it differs from the history's current state. Undo and Redo first commit a
 * pending edit, then PutBack applies the stored state and stores a fresh capture in its place. All
 * of this works on the dress in GlobalVariables, which must exist with a top before anything is
 * captured.
 */
#include "game/history/DesignHistory.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/accessories/AccessoriesMenager.h"
#include "game/designcode/DesignCodeBridge.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MenuNames.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Pattern.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

using GV = GlobalVariables;
using engine::KeyCode;

// The values fill AccessoryBookkeeping by position, so their order must follow its fields. An
// accessory without a model gets an empty name, which Restore takes as "leave the name alone".
AccessoryBookkeeping Bookkeeping(const Accessories& accessory) {
  return {accessory.refToModel ? accessory.refToModel->name() : std::string(),
          accessory.instantiateId,
          accessory.numOfUndosForPosition,
          accessory.historyOfPosition,
          accessory.historyOfRotationZ,
          accessory.historyOfScale,
          accessory.historyOfRotationForLerping};
}

// The comparison in CommitChange covers the whole design data, so a turn left in it would make
// turning the model look like an edit.
designcode::DesignCodeData CaptureDesign() {
  designcode::DesignCodeData design = designcode::CaptureDesign(true);
  design.rotation = 0;
  return design;
}

DesignState CaptureState(designcode::DesignCodeData design) {
  DesignState state{std::move(design), {}};
  for (const auto& accessory : GV::dress->lisOfAccessories) state.accessories.push_back(Bookkeeping(*accessory));
  return state;
}

// The re-created accessory takes the name and counters of the one it stands for; the
// dictionary is keyed by the names.
void Restore(Accessories& accessory, const AccessoryBookkeeping& kept) {
  if (accessory.refToModel && !kept.objectName.empty()) accessory.refToModel->SetName(kept.objectName);
  accessory.instantiateId = kept.instantiateId;
  // The dress material carries its own copy of the id, so the two are set together.
  if (accessory.refToDressMat) accessory.refToDressMat->idOfAccessory = kept.instantiateId;
  accessory.numOfUndosForPosition = kept.numOfUndosForPosition;
  accessory.historyOfPosition = kept.historyOfPosition;
  accessory.historyOfRotationZ = kept.historyOfRotationZ;
  accessory.historyOfScale = kept.historyOfScale;
  accessory.historyOfRotationForLerping = kept.historyOfRotationForLerping;
}

// Accessories and records are paired by index, which relies on CaptureState having stored them in
// list order. The dictionary is refilled from scratch because renaming makes its old keys stale;
// accessories beyond the records keep their names and are still entered.
void RestoreAccessories(const std::vector<AccessoryBookkeeping>& kept) {
  Dress& dress = *GV::dress;
  dress.dicOfAccessories.clear();
  for (std::size_t i = 0; i < dress.lisOfAccessories.size(); ++i) {
    Accessories& accessory = *dress.lisOfAccessories[i];
    if (i < kept.size()) Restore(accessory, kept[i]);
    if (accessory.refToModel) dress.dicOfAccessories[accessory.refToModel->name()] = dress.lisOfAccessories[i];
  }
}

constexpr const char* kButtons = "Canvas/History";

bool IsEditingMenu(std::string_view name) {
  using namespace menus;
  return IsOneOf(name, {kSelectModels, kEditMaterialDress, kEditAccessories, kAddAccessories, kEditMaterialAccessories,
                        kChangeAccessories, kChangeColorOfAccessories});
}

// The model's present turn in degrees; stored states hold 0, so PutBack fills this in to keep the
// view still.
float ModelTurn() { return RequireSceneObject("3dScene/Model/RotationHolder").transform().localEulerAngles().y; }

}  // namespace

bool DesignHistory::Settled() const {
  if (Input::GetMouseButton(0) || Input::touchCount > 0 || GV::clickedOnGUI) return false;
  const auto* editor = FindController<AccessoriesMenager>();
  // Without an editor in the scene there is nothing to wait for.
  return !editor || (editor->OperationIdle() && !editor->resetPosScaleRot);
}

void DesignHistory::LateUpdate() {
  ShowButtons();
  // The check follows ShowButtons, so the buttons track the menu even while there is no dress.
  if (!GV::dress || !GV::dress->dressTop) return;
  ReadKeys();
  if (Settled()) CommitChange();
}

// The buttons stand in the editing screens only, each usable while it has a step to take.
void DesignHistory::ShowButtons() {
  engine::GameObject* buttons = FindSceneObject(kButtons);
  if (!buttons) return;
  const auto* menus = FindController<MenuMenager>();
  const bool editing = menus && menus->CurrentMenu && IsEditingMenu(menus->CurrentMenu->gameObject().name());
  buttons->SetActive(editing);
  if (!editing) return;
  for (const auto& [name, usable] : {std::pair{"Undo", history_.CanUndo()}, std::pair{"Redo", history_.CanRedo()}}) {
    engine::GameObject* button = buttons->Find(name);
    if (auto* widget = button ? button->GetComponent<engine::Button>() : nullptr) widget->SetInteractable(usable);
  }
}

void DesignHistory::CommitChange() {
  designcode::DesignCodeData design = CaptureDesign();
  // Only the design is compared: a change in the accessories' counters alone makes no step. The
  // first call finds the history empty and stores the starting state, which cannot be undone.
  if (!history_.empty() && design == history_.current().design) return;
  history_.Commit(CaptureState(std::move(design)));
}

void DesignHistory::ReadKeys() {
  if (!Input::GetKey(KeyCode::LeftControl) && !Input::GetKey(KeyCode::RightControl)) return;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  // Only the press counts, so holding the keys down does not run through the history.
  if (Input::GetKeyDown(KeyCode::Z)) {
    shift ? Redo() : Undo();
  } else if (Input::GetKeyDown(KeyCode::Y)) {
    Redo();
  }
}

void DesignHistory::Undo() {
  if (!GV::dress || !GV::dress->dressTop) return;
  CommitChange();  // an edit of this very frame is a step of its own
  if (history_.CanUndo()) PutBack(history_.Undo());
}

void DesignHistory::Redo() {
  if (!GV::dress || !GV::dress->dressTop) return;
  CommitChange();  // after an edit there is nothing left to redo
  // With states A, B, C and the position at B, an unrecorded edit D has just turned the list into
  // A, B, D, so no redo follows.
  if (history_.CanRedo()) PutBack(history_.Redo());
}

void DesignHistory::PutBack(const DesignState& state) {
  // Applying a design re-creates the accessories, so the selection is remembered by object name; a
  // pointer would not lead to the new object.
  const std::string selected =
      GV::currentAccessories && GV::currentAccessories->refToModel ? GV::currentAccessories->refToModel->name() : "";
  const std::string part = GV::typeOfDressPart;
  designcode::DesignCodeData design = state.design;
  design.rotation = ModelTurn();
  if (!designcode::ApplyDesign(design)) {
    engine::LogError("the design history could not put a state back");
    return;
  }
  // This has to come before the selection is looked up, because the search needs the restored
  // names and the rebuilt dictionary.
  RestoreAccessories(state.accessories);
  GV::typeOfDressPart = part;
  const auto found = GV::dress->dicOfAccessories.find(selected);
  GV::currentAccessories = found != GV::dress->dicOfAccessories.end() ? found->second : nullptr;
  auto* menus = FindController<MenuMenager>();
  // The accessory being edited is gone: leave its menu, as after removing it.
  if (!selected.empty() && !GV::currentAccessories) {
    GV::typeOfAccessories.clear();
    if (menus) menus->BackToLastMenu();
  }
  // The dress map offers the sleeves the restored top takes.
  if (menus) menus->DisableLeftRightSleeveButtons();
  // The model may read back slightly differently from what was stored, and the next CommitChange
  // would take that for a new edit. `state` refers to the very entry replaced here, so it must not
  // be read as the old state afterwards.
  history_.ReplaceCurrent(CaptureState(CaptureDesign()));
}

void DesignHistory::DumpState(nlohmann::json& dump) const {
  // After three steps and one undo, depth is 3 and position is 2.
  dump["history"] = {{"depth", history_.depth()}, {"position", history_.position()}};
}

}  // namespace game

/*
 * Swaps the dress in the registry and decides when the player must be asked before losing work.
 * `savedLook_` is the text of the design at the last start, reset, load or save, and
 * `ConfirmLosingChanges` compares it with the current text. `ResetSelection` builds the start
 * design from the first part of each catalog, so the catalogs must be filled before it runs.
 * `SaveCurrentDesign` reserves a number, writes the design and only then starts `SaveFrame`, which
 * takes the picture over the following frames.
 */
#include "game/gallery/ModelMenager.h"

#include <optional>
#include <stdexcept>

#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/gallery/DesignThumbnail.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/RegistryDump.h"
#include "game/model/Sleeve.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr const char* kDesignNumberKey = "idForDesign";

// Returns a reference into the list, valid only while the list is unchanged. An empty catalog
// throws with its name, since `front()` on an empty vector is undefined.
template <class T>
const std::shared_ptr<T>& First(const std::vector<std::shared_ptr<T>>& list, const char* what) {
  if (list.empty()) throw std::runtime_error(std::string("the catalog of ") + what + " is empty");
  return list.front();
}

}  // namespace

void ModelMenager::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  GlobalVariables::dress = std::make_shared<Dress>();
  menuManagerScript = FindController<MenuMenager>();
  // Comes after the empty dress is in place, so an untouched start does not count as unsaved.
  RememberSavedLook();
}

void ModelMenager::ResetSelection() {
  using GV = GlobalVariables;
  // The old dress has to come off the model before its pointer is replaced; afterwards nothing
  // here could reach it.
  if (GV::dress) GV::dress->RemoveDesign();
  GV::dress = std::make_shared<Dress>();
  const auto& top = First(GV::listOfDressTops, "dress tops");
  const auto& bottom = First(GV::listOfDressBottoms, "dress bottoms");
  const auto& leftSleeve = First(GV::listOfDressLeftSleeves, "left sleeves");
  const auto& rightSleeve = First(GV::listOfDressRightSleeves, "right sleeves");
  const auto& belt = First(GV::listOfDressBelts, "belts");
  for (DressParts* part : {static_cast<DressParts*>(bottom.get()), static_cast<DressParts*>(top.get()),
                           static_cast<DressParts*>(leftSleeve.get()), static_cast<DressParts*>(rightSleeve.get()),
                           static_cast<DressParts*>(belt.get())}) {
    // These are the catalog's own part objects, not copies, so they may still carry a surface the
    // player gave them in the previous design.
    part->ResetMaterial();
  }
  Dress& dress = *GV::dress;
  dress.SetDressBottom(bottom);
  // A sleeve goes on only if the first top lists sleeves for that side; a sleeveless top starts
  // with none.
  if (!top->listLeftSleeves.empty()) dress.SetLeftSleeve(leftSleeve);
  if (!top->listRightSleeves.empty()) dress.SetRightSleeve(rightSleeve);
  dress.SetDressTop(top);
  dress.SetBelt(belt);

  // From here the editor's selection follows the new dress: belts as the current part type, no
  // accessory chosen, the model turned back to its start position.
  GV::typeOfDressPart = parttype::kDressBelts;
  GV::typeOfAccessories.clear();
  GV::currentAccessories.reset();
  RotationOfModel& rotation = RequireController<RotationOfModel>();
  rotation.ResotreHorisontalRotation();
  rotation.SetAngleForRotation(std::string(parttype::kStartPosition));
  if (menuManagerScript) menuManagerScript->DisableLeftRightSleeveButtons();
  // Must stay last: taken before the parts are set, the remembered text would differ from the
  // fresh design and the next reset would ask needlessly.
  RememberSavedLook();
}

void ModelMenager::StartNewDesign() {
  ConfirmLosingChanges([this] {
    ResetSelection();
    engine::GameObject& editor = RequireSceneObject("Canvas/SelectModels");
    if (menuManagerScript) menuManagerScript->ShowMenu(editor.GetComponent<Menu>());
  });
}

void ModelMenager::ResetDesign() {
  ConfirmLosingChanges([this] { ResetSelection(); });
}

// The action runs within this call when nothing is unsaved, and also when there is no menu
// controller to ask with. Otherwise this returns at once and the action runs from the alert's
// callback.
void ModelMenager::ConfirmLosingChanges(std::function<void()> action) {
  if (menuManagerScript && HasUnsavedChanges()) {
    // The answer may come after this controller is gone (a scene change): then nothing runs.
    menuManagerScript->AskToConfirm(messages::kLoseChangesQuestion, [self = engine::ObjectRef(this), action] {
      if (self) action();
    });
  } else {
    action();
  }
}

void ModelMenager::RememberSavedLook() { savedLook_ = Parser::DesignLook(); }

// Compares text, not a change flag, so a change the player has undone by hand counts as no change.
bool ModelMenager::HasUnsavedChanges() const { return Parser::DesignLook() != savedLook_; }

bool ModelMenager::SaveCurrentDesign() {
  engine::Settings& settings = engine().settings();
  // Keeps "no counter yet" apart from a stored 0, which the roll-back below needs in order to
  // restore the exact earlier state.
  const std::optional<int> stored =
      settings.HasKey(kDesignNumberKey) ? std::optional<int>(settings.GetInt(kDesignNumberKey, 0)) : std::nullopt;
  const std::optional<int> number = savedfiles::NextDesignNumber(stored);
  if (!number) {
    engine::LogError("no design number is left; the design was not saved");
    if (menuManagerScript) menuManagerScript->ShowMessageOnPopup(messages::kSaveFailed);
    return false;
  }
  // The counter goes to disk before the design, so that a crash between the two writes
  // skips a number instead of handing out one a design already has.
  settings.SetInt(kDesignNumberKey, *number);
  // Only logged: the save goes on, because the next number is also checked against the index and
  // the files on disk.
  if (!settings.Save()) engine::LogError("the design number {} could not be stored", *number);
  if (!Parser::SaveCurrentDesign(*number)) {
    engine::LogError("design {} was not saved; the number stays free", *number);
    // With 7 stored and a design 9 on disk the new number is 10; if the write fails, the counter
    // returns to 7. Where no counter existed the key is removed again.
    if (stored) {
      settings.SetInt(kDesignNumberKey, *stored);
    } else {
      settings.DeleteKey(kDesignNumberKey);
    }
    settings.Save();
    // The player keeps the unsaved design on screen and is told it was not saved.
    if (menuManagerScript) menuManagerScript->ShowMessageOnPopup(messages::kSaveFailed);
    return false;
  }
  RememberSavedLook();
  // Starts only once the design is written. The picture is taken at a later frame end, so a true
  // result does not mean that the thumbnail exists yet.
  StartCoroutine(SaveFrame(*number), "SaveFrame");
  if (menuManagerScript) menuManagerScript->ShowMessageOnPopup(messages::kSavedDesign);
  return true;
}

engine::Routine ModelMenager::SaveFrame(int id) {
  creatingTexture = true;
  DisableUIForThumb(true);
  // Hiding the menus shows only in the next drawn frame, so the photograph waits for that frame to
  // end.
  co_await engine::EndOfFrame{};
  WriteDesignThumbnail(engine(), id);
  co_await engine::EndOfFrame{};
  DisableUIForThumb(false);
  creatingTexture = false;
  // The player stays in the editor the save was made from: its panel comes back.
  if (Menu* open = menuManagerScript ? menuManagerScript->CurrentMenu : nullptr) open->gameObject().SetActive(true);
}

void ModelMenager::DisableUIForThumb(bool disable) {
  if (menuManagerScript && menuManagerScript->arrowsToRotate) menuManagerScript->arrowsToRotate->SetActive(!disable);
  RequireSceneObject("Canvas/OtherPartsOfMenu").SetActive(!disable);
  // Not undone when `disable` is false, because the open menu may be another one; `SaveFrame`
  // reactivates `CurrentMenu` instead.
  if (disable) RequireSceneObject("Canvas/SelectModels").SetActive(false);
}


}  // namespace game

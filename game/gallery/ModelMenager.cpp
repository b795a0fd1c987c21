#include "game/gallery/ModelMenager.h"

#include <stdexcept>

#include "game/dress/Dress.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Belt.h"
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

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;

template <class T>
const std::shared_ptr<T>& First(const std::vector<std::shared_ptr<T>>& list, const char* what) {
  if (list.empty()) throw std::runtime_error(std::string("the catalog of ") + what + " is empty");
  return list.front();
}

}  // namespace

void ModelMenager::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  GlobalVariables::dress = std::make_shared<Dress>();
  menuManagerScript = RequireSceneObject("ScriptsHolder").GetComponent<MenuMenager>();
}

void ModelMenager::ResetSelection() {
  using GV = GlobalVariables;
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
    part->ResetMaterial();
  }
  Dress& dress = *GV::dress;
  dress.SetDressBottom(bottom);
  if (!top->listLeftSleeves.empty()) dress.SetLeftSleeve(leftSleeve);
  if (!top->listRightSleeves.empty()) dress.SetRightSleeve(rightSleeve);
  dress.SetDressTop(top);
  dress.SetBelt(belt);

  GV::typeOfDressPart = parttype::kDressBelts;
  GV::typeOfAccessories.clear();
  GV::currentAccessories.reset();
  auto* rotation = RequireSceneObject("ScriptsHolder").GetComponent<RotationOfModel>();
  if (!rotation) throw std::runtime_error("\"ScriptsHolder\" has no RotationOfModel");
  rotation->ResotreHorisontalRotation();
  rotation->SetAngleForRotation(std::string(parttype::kStartPosition));
  if (menuManagerScript) menuManagerScript->DisableLeftRightSleeveButtons();
}

void ModelMenager::DumpState(nlohmann::json& dump) const { DumpRegistry(dump); }

}  // namespace game

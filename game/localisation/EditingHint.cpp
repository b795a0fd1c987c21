/*
 * Keeps a localised text widget on the hint that fits the present editing state, and fades it.
 * Awake remembers the position the scene gave the widget, and each Update compares WantedPosition
 * with the one on show. A difference swaps the text and restarts the fade from zero; otherwise a
 * press or idle time just moves the target that Fade steers towards. The state is polled from
 * GlobalVariables and the camera, so nothing has to notify the hint.
 */
#include "game/localisation/EditingHint.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/model/Dress.h"
#include "game/localisation/LocalizedText.h"
#include "game/menus/Input.h"
#include "game/menus/links/CameraLink.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Language positions of the texts, by part type or material slot.
const std::map<std::string, int, std::less<>> kPartNames = {
    {std::string(parttype::kDressTops), 74},         {std::string(parttype::kDressBottoms), 75},
    {std::string(parttype::kDressBelts), 76},        {std::string(parttype::kDressLeftSleeves), 77},
    {std::string(parttype::kDressRightSleeves), 78},
};
// Searched with either a dress part or an accessory type. Both sleeves share one text.
const std::map<std::string, int, std::less<>> kPartSteps = {
    {std::string(parttype::kDressTops), 79},         {std::string(parttype::kDressBottoms), 80},
    {std::string(parttype::kDressBelts), 81},        {std::string(parttype::kDressLeftSleeves), 82},
    {std::string(parttype::kDressRightSleeves), 82}, {std::string(parttype::kRibbons), 83},
    {std::string(parttype::kRhinestones), 84},
};
const std::map<std::string, int, std::less<>> kSlotSteps = {
    {std::string(parttype::kPattern), 86},   {std::string(parttype::kDetail), 87},
    {std::string(parttype::kRedColor), 88},  {std::string(parttype::kGreenColor), 88},
    {std::string(parttype::kBlueColor), 88},
};
constexpr int kChooseASlot = 85;
constexpr float kFadeSeconds = 0.3f;
constexpr float kComeBackSeconds = 4;

int Lookup(const std::map<std::string, int, std::less<>>& table, const std::string& key, int fallback) {
  const auto found = table.find(key);
  return found == table.end() ? fallback : found->second;
}

// A scene without a camera controller counts as not being in close-up.
bool PartInCloseUp() {
  const CameraLink* camera = FindController<CameraLink>();
  return camera && camera->IsMovedIn();
}

}  // namespace

void EditingHint::Configure(const engine::ComponentSettings& settings) {
  const std::string kind = settings.GetString("kind", "step");
  if (kind == "part") {
    kind_ = Kind::Part;
  } else if (kind == "step") {
    kind_ = Kind::Step;
  } else if (kind == "slot") {
    kind_ = Kind::Slot;
  } else {
    // A misspelt kind stops here instead of passing for the default, "step".
    throw std::invalid_argument("EditingHint \"kind\" must be part, step or slot, not \"" + kind + "\"");
  }
}

void EditingHint::Awake() {
  widget_ = gameObject().GetComponent<LocalizedText>();
  if (!widget_) throw std::runtime_error("'" + gameObject().Path() + "' has no LocalizedText");
  // Taken before Update first overwrites the widget's position, since it is the fallback from then
  // on.
  scenePosition_ = widget_->position;
}

int EditingHint::WantedPosition() const {
  const std::string& accessoryType = GlobalVariables::typeOfAccessories;
  switch (kind_) {
    case Kind::Part:
      return PartInCloseUp() ? Lookup(kPartNames, GlobalVariables::typeOfDressPart, scenePosition_) : scenePosition_;
    case Kind::Step: {
      // An accessory chosen from the strip waits to be placed by a tap on the dress.
      const Dress* dress = GlobalVariables::dress.get();
      if (!accessoryType.empty() && dress && dress->currentAccesoriesForPlaceing) {
        return Lookup(kPartSteps, accessoryType, scenePosition_);
      }
      // A chosen accessory that is not waiting to be placed gets the scene's text, so the part
      // steps below need both a close-up and no accessory type.
      if (!accessoryType.empty() || !PartInCloseUp()) return scenePosition_;
      return Lookup(kPartSteps, GlobalVariables::typeOfDressPart, scenePosition_);
    }
    case Kind::Slot:
      // An unknown slot falls back to text 85, not to the scene's position as the other kinds do.
      return Lookup(kSlotSteps, GlobalVariables::partToRefresh, kChooseASlot);
  }
  return scenePosition_;
}

void EditingHint::Update() {
  const int wanted = WantedPosition();
  const float dt = engine().time().deltaTime;
  idle_ += dt;
  // Compared with the widget itself, so a position changed from elsewhere is also put right on the
  // next update.
  if (wanted != widget_->position) {
    // The next step: the new text fades in.
    widget_->position = wanted;
    widget_->Refresh();
    visibility_ = 0;
    target_ = 1;
    idle_ = 0;
  } else if (kind_ != Kind::Part && Input::GetMouseButtonDown(0)) {
    target_ = 0;
    idle_ = 0;
  } else if (idle_ > kComeBackSeconds) {
    target_ = 1;
  }
  Fade();
}

void EditingHint::Fade() {
  const float step = engine().time().deltaTime / kFadeSeconds;
  // A full fade takes 0.3 s: at 60 frames a second each step is about 0.056, so 18 frames. The min
  // and max stop exactly on the target, even after a long frame.
  visibility_ = target_ > visibility_ ? std::min(target_, visibility_ + step) : std::max(target_, visibility_ - step);
  if (auto* text = gameObject().GetComponent<engine::Text>()) {
    engine::Color colour = text->color();
    colour.a = visibility_;
    text->SetColor(colour);
  }
}

void EditingHint::DumpObjectState(nlohmann::json& state) const {
  // -1 stands for having no widget.
  state["shownPosition"] = widget_ ? widget_->position : -1;
  state["visibility"] = visibility_;
}

}  // namespace game

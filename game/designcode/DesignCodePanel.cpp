/*
 * Runs one panel in two modes, showing the current design's code or taking a pasted one. Both go
 * through Open, which sets the children of either mode each time, so nothing remains from the last
 * use. PutOn passes the field's text to the code reader and the result to the model, and stops
 * with a pop-up at the first step that fails.
 */
#include "game/designcode/DesignCodePanel.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/designcode/DesignCodeBridge.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

namespace game {
namespace {

// The field takes the code of the fullest design (Dress::kMaxAccessories decorations).
constexpr int kFieldLimit = 20000;

int MessageFor(designcode::CodeProblem problem) {
  // Damaged codes and text that is no code share one message; only a newer version gets its own.
  return problem == designcode::CodeProblem::kNewerVersion ? messages::kNewerDesignCode : messages::kNotADesignCode;
}

void ShowMessage(int message) {
  // Without a menu controller the message is dropped silently.
  if (auto* menus = FindController<MenuMenager>()) menus->ShowMessageOnPopup(message);
}

}  // namespace

void DesignCodePanel::Configure(const engine::ComponentSettings& settings) {
  // The current path is passed as the fallback, so a scene that leaves the setting out keeps the
  // default.
  panelPath_ = settings.GetString("panel", panelPath_);
  if (settings.Has("afterPutOn")) {
    afterPutOn_ = engine::ActionCall::ListFromJson(settings.json().at("afterPutOn"), settings.sourceName());
  }
}

void DesignCodePanel::DumpState(nlohmann::json& dump) const {
  const engine::GameObject* panel = FindSceneObject(panelPath_);
  // CaptureDesign follows the dress pointer without a test, so a dump taken before a dress exists
  // writes an empty code instead.
  const bool dressed = GlobalVariables::dress && GlobalVariables::dress->dressTop;
  dump["designCode"] = {{"open", panel && panel->activeSelf()},
                        {"current", dressed ? designcode::WriteDesignCode(designcode::CaptureDesign(false)) : ""}};
}

engine::InputField& DesignCodePanel::Field() const {
  auto* field = RequireSceneObject(panelPath_ + "/Holder/InputField").GetComponent<engine::InputField>();
  if (!field) throw std::runtime_error("\"" + panelPath_ + "/Holder/InputField\" has no InputField");
  return *field;
}

void DesignCodePanel::Open(const std::string& text, bool forPaste) {
  RequireSceneObject(panelPath_).SetActive(true);
  RequireSceneObject(panelPath_ + "/Holder/PutOn").SetActive(forPaste);
  RequireSceneObject(panelPath_ + "/Holder/Hint").SetActive(!forPaste);
  engine::InputField& field = Field();
  // Set before the text, so that a long code goes in under this limit and not an earlier one.
  field.SetCharacterLimit(kFieldLimit);
  field.SetText(text);
}

void DesignCodePanel::ShowCode() { Open(designcode::WriteDesignCode(designcode::CaptureDesign(false)), false); }

void DesignCodePanel::OpenForPaste() { Open("", true); }

void DesignCodePanel::Close() { RequireSceneObject(panelPath_).SetActive(false); }

void DesignCodePanel::PutOn() {
  const designcode::CodeReading reading = designcode::ReadDesignCode(Field().text());
  if (!reading.design) {
    ShowMessage(MessageFor(reading.problem));
    return;
  }
  // On failure the panel stays open with the text in it, so the player can correct it or paste
  // another.
  if (!designcode::ApplyDesign(*reading.design)) {
    ShowMessage(messages::kUnknownDesignItems);
    return;
  }
  Close();
  // Runs in list order, after the panel has closed and only when the design is on the model.
  for (const engine::ActionCall& call : afterPutOn_) call.Invoke(engine());
}

}  // namespace game

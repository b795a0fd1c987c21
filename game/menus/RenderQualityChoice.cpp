/*
 * Lets the player pick a render quality and marks the button of the stored level. The setting is
 * the single source of truth: a choice is stored first, then the buttons are repainted from what
 * the setting holds, so no chosen level is kept here. Configure supplies the colours that the
 * repaint uses.
 */
#include "game/menus/RenderQualityChoice.h"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {
namespace {

// Button name → stored level.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kButtons = {{
    {"Low", "low"},
    {"Medium", "medium"},
    {"High", "high"},
    {"Auto", engine::kAutomaticQuality},
}};

engine::Color Hex(std::string_view text) {
  engine::Color color{1};
  engine::ParseHexColor(text, color);
  return color;
}

}  // namespace

// The hex values are the defaults for colours the scene does not set.
void RenderQualityChoice::Configure(const engine::ComponentSettings& settings) {
  chosenFill_ = settings.GetColor("chosenColor", Hex("#E0527EFF"));
  chosenText_ = settings.GetColor("chosenTextColor", Hex("#FFFFFFFF"));
  otherFill_ = settings.GetColor("otherColor", Hex("#F3ECEFFF"));
  otherText_ = settings.GetColor("otherTextColor", Hex("#2B2230FF"));
}

// Repaints on each enable, so a level stored while the row was disabled shows up.
void RenderQualityChoice::OnEnable() { Refresh(); }

std::string RenderQualityChoice::StoredLevel() const {
  return engine().settings().GetString(engine::kRenderQualityKey, engine::kAutomaticQuality);
}

// Refresh reads the setting back instead of trusting `level`, so a level that was not stored does
// not get marked.
void RenderQualityChoice::Choose(const std::string& level) {
  engine::StoreQualitySetting(engine(), level);
  Refresh();
}

void RenderQualityChoice::Refresh() {
  const std::string stored = StoredLevel();
  for (const auto& [name, level] : kButtons) {
    engine::GameObject* button = gameObject().Find(std::string(name));
    if (!button) continue;
    // With "high" stored, "High" alone gets the chosen colours; a stored value matching no entry
    // leaves all the buttons in the other colours.
    const bool chosen = level == stored;
    if (auto* fill = button->GetComponent<engine::UiImage>()) fill->SetColor(chosen ? chosenFill_ : otherFill_);
    engine::GameObject* label = button->Find("Text");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetColor(chosen ? chosenText_ : otherText_);
  }
}

void RenderQualityChoice::DumpObjectState(nlohmann::json& state) const {
  state["stored"] = StoredLevel();
  const engine::RenderSystem* render = engine::RenderSystem::Of(engine());
  // Can differ from "stored", which may be the automatic choice; empty when there is no renderer.
  state["drawn"] = render ? std::string(engine::QualityName(render->quality())) : std::string();
  state["choosing"] = render && render->choosingQuality();
}

}  // namespace game

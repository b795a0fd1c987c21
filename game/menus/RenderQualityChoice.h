#pragma once
// The graphics-quality row of the settings menu: its children "Low", "Medium", "High" and
// "Auto" are buttons that call Choose with "low", "medium", "high" or "auto". The choice is
// stored as the "renderQuality" setting and drawn from the next frame on; the chosen
// button is shown filled. Without a renderer (no-render runs) only the setting changes.
// Scene settings: "chosenColor", "chosenTextColor" (the chosen button's fill and label),
// "otherColor", "otherTextColor" (the others').

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace game {

class RenderQualityChoice : public engine::Component {
  ENGINE_COMPONENT(RenderQualityChoice)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void OnEnable() override;
  void DumpObjectState(nlohmann::json& state) const override;

  /// Stores and applies `level`; an unknown level changes nothing.
  void Choose(const std::string& level);
  /// Shows the stored level as the filled button.
  void Refresh();

 private:
  std::string StoredLevel() const;

  engine::Color chosenFill_{1}, chosenText_{1}, otherFill_{1}, otherText_{1};
};

}  // namespace game

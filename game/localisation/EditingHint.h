#pragma once
// A text of the editing screens that follows the player: on a localised text widget it
// picks the language position for what is being edited now and refreshes the widget when
// that changes. Settings: "kind" is
// - "part": the part in close-up by name ("Top", "Skirt" …), else the widget's own text;
// - "step": the next step ("Pick a top from the strip", "Tap the dress to place your
//   bow" …), else the widget's own text;
// - "slot": the material slot being chosen from ("Pick a pattern …"), else "Choose a slot".
// A new text fades in; a touch fades a step or slot hint out, and after a few seconds
// without one it comes back, so it never stays in the player's way.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class LocalizedText;

class EditingHint : public engine::Component {
  ENGINE_COMPONENT(EditingHint)

 public:
  enum class Kind { Part, Step, Slot };

  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Update() override;
  void DumpObjectState(nlohmann::json& state) const override;

  /// The language position the widget should show in the present editing state.
  int WantedPosition() const;
  /// How visible the text is, 0 to 1.
  float visibility() const { return visibility_; }

 private:
  void Fade();

  Kind kind_ = Kind::Step;
  engine::ObjectRef<LocalizedText> widget_;
  /// The position the scene gave the widget: its text when nothing more fitting is known.
  int scenePosition_ = -1;
  float visibility_ = 1;
  float target_ = 1;
  /// Seconds since the last touch (or the last change of text).
  float idle_ = 0;
};

}  // namespace game

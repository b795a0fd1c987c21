#pragma once
// Undo and redo of design edits (on "ScriptsHolder"). Every frame in which no touch is held
// and no accessory control or return is running, the design on the model is compared with
// the history's current state; a difference is one step. So a tap is one step and a whole
// drag (of a knob, a slider, an accessory) is one step, whatever the edit was: a part, a
// surface, a copied look, an accessory, a loaded or new design. The model's turn is no
// edit. Undo and redo put the state back through the saved-design reader, with each
// accessory's object name and record counters as they were, so the state dump's "dress"
// reads as before. Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; the buttons call the
// actions "Undo" and "Redo". The editor's own return after an overlap is separate.

#include <string>
#include <vector>

#include "game/designcode/DesignCode.h"
#include "game/history/EditHistory.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace game {

/// What a design state needs beyond its code to read back as it was: the bookkeeping of
/// each placed accessory, in list order.
struct AccessoryBookkeeping {
  std::string objectName;
  int instantiateId = 0;
  int numOfUndosForPosition = 0;
  std::vector<engine::Vector3> historyOfPosition;
  std::vector<float> historyOfRotationZ;
  std::vector<float> historyOfScale;
  std::vector<engine::Quaternion> historyOfRotationForLerping;
};

struct DesignState {
  /// With the sleeves a top hides, and the model's turn left at 0.
  designcode::DesignCodeData design;
  std::vector<AccessoryBookkeeping> accessories;
};

class DesignHistory : public engine::Component {
  ENGINE_COMPONENT(DesignHistory)

 public:
  /// The steps kept; older ones are dropped.
  static constexpr std::size_t kMaxSteps = 100;

  void LateUpdate() override;
  /// "history": depth (steps held) and position (steps that can be undone).
  void DumpState(nlohmann::json& dump) const override;

  void Undo();
  void Redo();
  const EditHistory<DesignState>& history() const { return history_; }

 private:
  /// No touch held, no accessory control, return or placement in progress.
  bool Settled() const;
  void ShowButtons();
  void ReadKeys();
  /// Records the design on the model as a step when it differs from the current state.
  void CommitChange();
  void PutBack(const DesignState& state);

  EditHistory<DesignState> history_{kMaxSteps};
};

}  // namespace game

#pragma once
// A state machine over poses (see AnimatorController.h): bool and trigger parameters
// choose transitions; entering a state moves the object from where it is to the state's
// pose over the state's duration (eased), and the state's events call their actions as
// its time passes them, once per pass. Evaluated after each frame's updates, so
// parameters set in Update show in the same frame. The default state's pose is applied
// at once on the first frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace engine {

class Animator : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  /// The event target that names the animator's own object (a clone keeps calling itself).
  static constexpr std::string_view kOwnObject = ".";

  void SetController(AnimatorController controller);

  /// False for a bool that was never set.
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  /// Jumps to a state now, with no blend; false when there is no such state.
  bool Play(std::string_view stateName);

  /// The current state's name (empty without states).
  std::string_view currentState() const;
  /// Seconds since the current state was entered.
  float stateTime() const { return stateTime_; }
  /// True while the object is still moving towards the current state's pose.
  bool inTransition() const;

  void Start() override;
  void LateUpdate() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  void Enter(int state, bool snap);
  bool Satisfied(const AnimatorTransition& transition);
  void TakeTransition();
  void ApplyPose();
  void FireEvents(float from, float to);
  /// The call with the target "." pointed at this animator's own object.
  ActionCall OwnTarget(const ActionCall& call) const;
  bool* FindFlag(std::vector<std::pair<std::string, bool>>& flags, std::string_view name);

  std::shared_ptr<const AnimatorController> controller_ = std::make_shared<AnimatorController>();
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::pair<std::string, bool>> triggers_;
  int state_ = -1;
  float stateTime_ = 0;
  std::vector<float> poseFrom_;  // property values when the current state was entered
};

}  // namespace engine

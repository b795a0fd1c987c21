/*
 * Runs a pose state machine over data held in a shared, constant controller, while the flags,
 * current state and blend start values belong to the component. Each LateUpdate takes at most one
 * transition, advances the state time, writes the blended pose and then fires the events passed.
 * Enter records where the blend starts, and ApplyPose depends on that record matching the current
 * state's pose entry by entry. A state index of -1 means none has been entered yet, and LateUpdate
 * then enters the default.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Flat at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void Animator::SetController(AnimatorController controller) {
  // The parameters are copied out first because the controller is moved from below.
  bools_ = controller.bools;
  triggers_.clear();
  for (const std::string& trigger : controller.triggers) triggers_.emplace_back(trigger, false);
  controller_ = std::make_shared<const AnimatorController>(std::move(controller));
  // The old index would refer to the previous controller's states; -1 makes the next Start or
  // LateUpdate enter the new default.
  state_ = -1;
}

// The pointer leads into the vector, so it is valid only until a flag is added.
bool* Animator::FindFlag(std::vector<std::pair<std::string, bool>>& flags, std::string_view name) {
  for (auto& [flagName, value] : flags) {
    if (flagName == name) return &value;
  }
  return nullptr;
}

bool Animator::GetBool(std::string_view name) const {
  for (const auto& [flagName, value] : bools_) {
    if (flagName == name) return value;
  }
  return false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (bool* flag = FindFlag(bools_, name)) {
    *flag = value;
  } else {
    bools_.emplace_back(std::string(name), value);
  }
}

// A trigger stays set until a transition uses it up, so it can be set before the state that
// listens for it is entered.
void Animator::SetTrigger(std::string_view name) {
  if (bool* flag = FindFlag(triggers_, name)) {
    *flag = true;
  } else {
    triggers_.emplace_back(std::string(name), true);
  }
}

bool Animator::Play(std::string_view stateName) {
  const int state = controller_->FindState(stateName);
  if (state < 0) return false;
  Enter(state, true);
  return true;
}

std::string_view Animator::currentState() const {
  // The view refers to the controller's own string, so copy it if it must outlive a call to
  // SetController.
  return state_ >= 0 ? std::string_view(controller_->states[std::size_t(state_)].name) : std::string_view();
}

bool Animator::inTransition() const {
  return state_ >= 0 && stateTime_ < controller_->states[std::size_t(state_)].duration;
}

void Animator::Start() {
  // A state already chosen through Play is kept.
  if (state_ < 0 && !controller_->states.empty()) Enter(controller_->defaultState, true);
}

void Animator::Enter(int state, bool snap) {
  state_ = state;
  stateTime_ = 0;
  const AnimatorStateData& data = controller_->states[std::size_t(state)];
  poseFrom_.clear();
  // When snapping, the blend starts at the target itself, so every blend factor yields the target.
  // Otherwise it starts at the live value, so interrupting a blend causes no jump.
  for (const auto& [property, value] : data.pose) poseFrom_.push_back(snap ? value : property.Read(gameObject()));
  ApplyPose();
}

// This test has a side effect: a set trigger is cleared when it matches. It must therefore be
// called only for a transition whose source state already fits.
bool Animator::Satisfied(const AnimatorTransition& transition) {
  switch (transition.condition) {
    case TransitionCondition::Bool:
      // A bool holds while it is true; re-entering the state it leads to would restart it.
      return transition.to != state_ && GetBool(transition.parameter) == transition.value;
    case TransitionCondition::Trigger: {
      bool* trigger = FindFlag(triggers_, transition.parameter);
      if (!trigger || !*trigger) return false;
      *trigger = false;
      return true;
    }
    // Transitions are tested before the time advances, so this compares the time reached in the
    // previous frame.
    case TransitionCondition::ExitTime: return stateTime_ >= transition.exitTime;
  }
  return false;
}

void Animator::TakeTransition() {
  for (const AnimatorTransition& transition : controller_->transitions) {
    // A negative `from` matches any current state.
    if (transition.from >= 0 && transition.from != state_) continue;
    if (Satisfied(transition)) {
      Enter(transition.to, false);
      FireEvents(-1, 0);  // events at the very start of the state
      // The first match in list order wins, and triggers awaited by later transitions stay set for
      // another frame.
      return;
    }
  }
}

void Animator::LateUpdate() {
  if (controller_->states.empty()) return;
  if (state_ < 0) Enter(controller_->defaultState, true);
  TakeTransition();
  const float previous = stateTime_;
  stateTime_ += engine().time().deltaTime;
  ApplyPose();
  FireEvents(previous, stateTime_);
}

void Animator::ApplyPose() {
  const AnimatorStateData& data = controller_->states[std::size_t(state_)];
  // A state without duration is at its target at once. After the blend t stays 1, so the pose is
  // written again each frame and overrides other changes to those properties.
  const float t = data.duration > 0 ? EaseInOut(std::clamp(stateTime_ / data.duration, 0.0f, 1.0f)) : 1;
  for (std::size_t i = 0; i < data.pose.size(); ++i) {
    const auto& [property, target] = data.pose[i];
    property.Write(gameObject(), poseFrom_[i] + (target - poseFrom_[i]) * t);
  }
}

ActionCall Animator::OwnTarget(const ActionCall& call) const {
  if (call.target != kOwnObject) return call;
  // The controller is shared and constant, so the path is filled into a copy.
  ActionCall own = call;
  own.target = gameObject().Path();
  return own;
}

// Fires events in the window after `from` up to and including `to`. Excluding the lower end keeps
// an event on a frame boundary from firing twice, and lets a `from` of -1 include events at time
// 0.
void Animator::FireEvents(float from, float to) {
  const int state = state_;
  const AnimatorStateData& data = controller_->states[std::size_t(state)];
  if (data.events.empty()) return;
  // On a looping state the times are taken within the pass; a frame that crosses into a
  // new pass fires the rest of the old pass and the start of the new one, each once.
  float passFrom = from;
  float passTo = to;
  if (data.loop && data.length > 0 && from >= 0) {
    // With length 1, a frame from 0.9 to 1.1 has passStart 1, passFrom -0.1 and passTo 0.1. An
    // event at 0.05 matches the first test below and one at 0.95 the second, since it is later
    // than -0.1 + 1.
    const float passStart = std::floor(to / data.length) * data.length;
    passTo = to - passStart;
    passFrom = from - passStart;
  }
  for (const AnimatorEvent& event : data.events) {
    const bool crossedNow = event.time > passFrom && event.time <= passTo;
    const bool crossedBeforeWrap = passFrom < 0 && from >= 0 && event.time > passFrom + data.length;
    if (!crossedNow && !crossedBeforeWrap) continue;
    std::string error;
    if (!OwnTarget(event.call).Invoke(engine(), &error)) {
      // A failed call is logged and the remaining events still run.
      LogWarning("{}: animation event: {}", gameObject().Path(), error);
    }
    // The events left in the list belong to the state just exited, so they are dropped.
    if (state_ != state) return;  // the event changed the state
  }
}

void Animator::Configure(const ComponentSettings& settings) {
  // Loading settings replaces the controller, and with it all parameters and the current state.
  SetController(AnimatorController::FromJson(settings.json(), settings.sourceName()));
}

void Animator::DumpObjectState(nlohmann::json& dump) const {
  dump["state"] = std::string(currentState());
  auto& bools = dump["bools"];
  bools = nlohmann::json::object();
  for (const auto& [name, value] : bools_) bools[name] = value;
}

}  // namespace engine

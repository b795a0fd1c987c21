#pragma once
// The data of an animator: its parameters, states and transitions, read from a scene
// file. A state is a pose (values of animated properties, see AnimatedProperty.h) that
// the object moves to over the state's duration after entering it, with events that
// call actions at points in the state. For example, a panel that slides and fades:
//   "bools": {"IsOpen": false}, "triggers": ["Click"], "defaultState": "Closed",
//   "states": [
//     {"name": "Closed", "duration": 0.25,
//      "pose": {"anchoredPosition": [0, -400], "alpha": 0},
//      "events": [{"time": 0.25, "target": "Canvas/Menu", "component": "Menu", "action": "ResetObject"}]},
//     {"name": "Open", "duration": 0.25, "pose": {"anchoredPosition": [0, 0], "alpha": 1}}],
//   "transitions": [
//     {"from": "Closed", "to": "Open", "bool": "IsOpen", "value": true},
//     {"from": "Open", "to": "Closed", "bool": "IsOpen", "value": false},
//     {"from": "Any", "to": "Pulse", "trigger": "Click"},
//     {"from": "Pulse", "to": "Open", "exitTime": 0.2}]
// Pose keys: "anchoredPosition" [x, y], "position", "rotation" (Euler), "scale" [x, y, z],
// "alpha", "color" [r, g, b, a]. A state may also "loop" over its "length" (seconds, by
// default its duration), firing its events once per pass. An event whose "target" is "."
// calls the animator's own object.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/ActionCall.h"

namespace engine {

struct AnimatorEvent {
  float time;
  ActionCall call;
};

struct AnimatorStateData {
  std::string name;
  std::vector<std::pair<AnimatedProperty, float>> pose;
  float duration = 0;
  float length = 0;
  bool loop = false;
  std::vector<AnimatorEvent> events;
};

enum class TransitionCondition { Bool, Trigger, ExitTime };

struct AnimatorTransition {
  int from;  // state index, -1 for any state
  int to;
  TransitionCondition condition;
  std::string parameter;
  bool value = true;
  float exitTime = 0;
};

struct AnimatorController {
  std::vector<std::pair<std::string, bool>> bools;
  std::vector<std::string> triggers;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  /// Reads the keys above from an animator's settings; bad entries are logged naming
  /// `sourceName` and skipped.
  static AnimatorController FromJson(const nlohmann::json& settings, const std::string& sourceName);
  /// Index of a state by name, or -1.
  int FindState(std::string_view name) const;
};

}  // namespace engine

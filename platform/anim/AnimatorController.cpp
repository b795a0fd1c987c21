/*
 * Turns an animator's JSON settings into an AnimatorController whose transitions refer to states
 * by index instead of by name. FromJson drives the work: it reads parameters first, then states
 * through ReadState and ReadPose, then transitions, which can be resolved only once the states are
 * in place. ReadPose flattens each vector of a pose into single float properties. Entries the
 * helpers reject are logged with the source name and left out, while a JSON exception ends the
 * reading and keeps what was gathered so far.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Ties a key of the scene file to the animated property it drives and the count of numbers its
// array must hold.
struct PoseKey {
  const char* key;
  const char* property;
  int components;
};
// Some names differ between file and property: "rotation": [0, 90, 0] becomes localEulerAngles.x =
// 0, .y = 90 and .z = 0.
constexpr PoseKey kPoseKeys[] = {{"anchoredPosition", "anchoredPosition", 2},
                                 {"position", "localPosition", 3},
                                 {"rotation", "localEulerAngles", 3},
                                 {"scale", "localScale", 3},
                                 {"color", "color", 4}};

// The exact count matters, because ReadPose indexes the array by component after this check.
bool IsNumbers(const nlohmann::json& value, std::size_t count) {
  return value.is_array() && value.size() == count &&
         std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); });
}

void ReadPose(const nlohmann::json& pose, AnimatorStateData& state, const std::string& sourceName) {
  // One letter per component, so no table entry may have more than four. Colors use the same
  // letters: [r, g, b, a] is stored as color.x to color.w.
  static constexpr char kAxes[] = "xyzw";
  for (const PoseKey& key : kPoseKeys) {
    if (!pose.contains(key.key)) continue;
    const auto& values = pose[key.key];
    // Checked before the first component is added, so a malformed vector leaves no half-written
    // value in the pose.
    if (!IsNumbers(values, std::size_t(key.components))) {
      LogWarning("{}: state \"{}\": \"{}\" needs {} numbers", sourceName, state.name, key.key, key.components);
      continue;
    }
    for (int c = 0; c < key.components; ++c) {
      AnimatedProperty property;
      AnimatedProperty::Parse(std::string(key.property) + "." + kAxes[c], property);
      state.pose.emplace_back(property, values[std::size_t(c)].get<float>());
    }
  }
  // Alpha is a plain number rather than an array, which is why it is handled outside the table.
  if (pose.contains("alpha") && pose["alpha"].is_number()) {
    state.pose.emplace_back(AnimatedProperty{PropertyKind::Alpha, 3}, pose["alpha"].get<float>());
  }
  // A second pass over the keys that are present catches misspelled ones, which the table loop
  // above would pass over in silence.
  for (const auto& item : pose.items()) {
    const std::string& name = item.key();  // a named reference: clang 14 cannot capture a structured binding
    const bool known = name == "alpha" || std::any_of(std::begin(kPoseKeys), std::end(kPoseKeys),
                                                      [&name](const PoseKey& key) { return name == key.key; });
    if (!known) LogWarning("{}: state \"{}\": unknown pose key \"{}\" is ignored", sourceName, state.name, name);
  }
}

AnimatorStateData ReadState(const nlohmann::json& entry, const std::string& sourceName) {
  AnimatorStateData state;
  state.name = entry.value("name", "");
  state.duration = entry.value("duration", 0.0f);
  // Falls back to the duration just read, so a state with only "duration": 0.25 also has a length
  // of 0.25.
  state.length = entry.value("length", state.duration);
  state.loop = entry.value("loop", false);
  ReadPose(entry.value("pose", nlohmann::json::object()), state, sourceName);
  for (const auto& eventEntry : entry.value("events", nlohmann::json::array())) {
    AnimatorEvent event{eventEntry.value("time", 0.0f), {}};
    std::string error;
    // The event object doubles as the action call; FromJson reads its own fields and leaves "time"
    // alone.
    if (ActionCall::FromJson(eventEntry, event.call, error)) {
      state.events.push_back(std::move(event));
    } else {
      LogWarning("{}: state \"{}\": event: {}", sourceName, state.name, error);
    }
  }
  return state;
}

// Resolves state names through the controller, whose states must be filled in before. On false,
// `transition` may be partly written and the caller drops it.
bool ReadTransition(const nlohmann::json& entry, const AnimatorController& controller, AnimatorTransition& transition,
                    std::string& error) {
  const std::string from = entry.value("from", "Any");
  transition.from = from == "Any" ? -1 : controller.FindState(from);
  transition.to = controller.FindState(entry.value("to", ""));
  // FindState also answers -1 for an unknown name, so the name itself tells a deliberate "Any"
  // from a mistake. A target has no such wildcard and must exist.
  if ((transition.from < 0 && from != "Any") || transition.to < 0) {
    error = "unknown state in " + entry.dump();
    return false;
  }
  // The first key found decides the condition: an entry with both "bool" and "trigger" becomes a
  // Bool transition.
  if (entry.contains("bool")) {
    transition.condition = TransitionCondition::Bool;
    transition.parameter = entry.value("bool", "");
    transition.value = entry.value("value", true);
  } else if (entry.contains("trigger")) {
    transition.condition = TransitionCondition::Trigger;
    transition.parameter = entry.value("trigger", "");
  } else if (entry.contains("exitTime")) {
    transition.condition = TransitionCondition::ExitTime;
    transition.exitTime = entry.value("exitTime", 0.0f);
  } else {
    error = "a transition needs \"bool\", \"trigger\" or \"exitTime\": " + entry.dump();
    return false;
  }
  return true;
}

}  // namespace

// When two states share a name the first one wins. The index stays valid as long as `states` is
// not reordered.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return int(i);
  }
  return -1;
}

AnimatorController AnimatorController::FromJson(const nlohmann::json& settings, const std::string& sourceName) {
  AnimatorController controller;
  try {
    // A named copy is needed because items() only refers to the object; called on a temporary it
    // would dangle inside the loop.
    const nlohmann::json bools = settings.value("bools", nlohmann::json::object());
    for (const auto& [name, value] : bools.items()) {
      // A value that is not a boolean still declares the parameter, starting at false.
      controller.bools.emplace_back(name, value.is_boolean() && value.get<bool>());
    }
    for (const auto& trigger : settings.value("triggers", nlohmann::json::array())) {
      if (trigger.is_string()) controller.triggers.push_back(trigger.get<std::string>());
    }
    for (const auto& entry : settings.value("states", nlohmann::json::array())) {
      controller.states.push_back(ReadState(entry, sourceName));
    }
    for (const auto& entry : settings.value("transitions", nlohmann::json::array())) {
      AnimatorTransition transition{};
      std::string error;
      if (ReadTransition(entry, controller, transition, error)) {
        controller.transitions.push_back(std::move(transition));
      } else {
        LogWarning("{}: transition: {}", sourceName, error);
      }
    }
    // A missing or unknown name gives -1, which max turns into 0, the first state.
    controller.defaultState = std::max(0, controller.FindState(settings.value("defaultState", "")));
  } catch (const nlohmann::json::exception& e) {
    LogWarning("{}: animator settings: {}", sourceName, e.what());
  }
  return controller;
}

}  // namespace engine

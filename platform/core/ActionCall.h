#pragma once
// A call of a component's registered action, as a scene button or a script makes it:
// the target object's scene path, the component type, the action name and an optional
// argument. In scene files: {"target": "ScriptsHolder", "component": "MenuMenager",
// "action": "ShowMenu", "argument": "Canvas/SelectModels"}.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentRegistry.h"

namespace engine {

class Engine;

struct ActionCall {
  std::string target;
  std::string component;
  std::string action;
  ActionArgument argument;

  /// Reads one call; false (with `error` set) when a field is missing.
  static bool FromJson(const nlohmann::json& entry, ActionCall& call, std::string& error);
  /// Reads a list of calls, logging and skipping bad entries (naming `sourceName`).
  static std::vector<ActionCall> ListFromJson(const nlohmann::json& list, const std::string& sourceName);

  /// Runs the call; `argumentOverride`, when present, replaces the stored argument (a
  /// slider passes its value this way). Returns false, with `error` set, when the target,
  /// component or action does not exist or the action failed.
  bool Invoke(Engine& engine, std::string* error = nullptr,
              const ActionArgument* argumentOverride = nullptr) const;
};

}  // namespace engine

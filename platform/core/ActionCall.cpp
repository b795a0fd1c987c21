/*
 * Reads action calls from JSON and runs them against the live scene. A call stores only names, and
 * Invoke looks up object, component and action anew each time, so a call can be read before its
 * target exists. Reading reports problems to its caller or skips the entry, while a failed Invoke
 * is also logged.
 */
#include "platform/core/ActionCall.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {

// Returns false so that Invoke can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
  if (error) *error = message;
  LogError("{}", message);
  return false;
}

}  // namespace

bool ActionCall::FromJson(const nlohmann::json& entry, ActionCall& call, std::string& error) {
  if (!entry.is_object()) {
    error = "an action call must be an object";
    return false;
  }
  // All fields are checked before the first is stored, so a rejected entry leaves `call`
  // unchanged.
  for (const char* key : {"target", "component", "action"}) {
    if (!entry.contains(key) || !entry[key].is_string()) {
      error = std::string("an action call needs \"") + key + "\"";
      return false;
    }
  }
  call.target = entry["target"].get<std::string>();
  call.component = entry["component"].get<std::string>();
  call.action = entry["action"].get<std::string>();
  if (const auto it = entry.find("argument"); it != entry.end()) {
    // Arguments are kept as text: 0.5 becomes "0.5". Strings skip dump(), which would wrap them in
    // quotes.
    call.argument = ActionArgument(it->is_string() ? it->get<std::string>() : it->dump());
  }
  return true;
}

std::vector<ActionCall> ActionCall::ListFromJson(const nlohmann::json& list, const std::string& sourceName) {
  std::vector<ActionCall> calls;
  // Null counts as an empty list and is not logged.
  if (list.is_null()) return calls;
  if (!list.is_array()) {
    LogError("{}: a list of action calls must be an array", sourceName);
    return calls;
  }
  for (const auto& entry : list) {
    ActionCall call;
    std::string error;
    if (FromJson(entry, call, error)) calls.push_back(std::move(call));
    else LogError("{}: {}", sourceName, error);
  }
  return calls;
}

bool ActionCall::Invoke(Engine& engine, std::string* error, const ActionArgument* argumentOverride) const {
  GameObject* object = engine.scenes().Find(target);
  if (!object) return Fail(error, "no object at \"" + target + "\"");
  Component* instance = object->GetComponent(component);
  if (!instance) return Fail(error, "\"" + target + "\" has no " + component);
  // The action is found by the same component name as the instance, which keeps the two matched.
  const ComponentAction* run = engine.registry().FindAction(component, action);
  if (!run) return Fail(error, component + " has no action \"" + action + "\"");
  try {
    (*run)(*instance, argumentOverride ? *argumentOverride : argument);
  } catch (const std::exception& e) {
    // An exception derived from std::exception becomes a failed call, so one broken action does
    // not unwind into the code that triggered it.
    return Fail(error, component + "." + action + " failed: " + e.what());
  }
  return true;
}

}  // namespace engine

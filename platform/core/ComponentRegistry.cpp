/*
 * Turns names from data into things the engine can run: a type name into a new component, a type
 * and action name into a callable, an import kind into an importer. Registration fills two ordered
 * maps, and lookups return nullptr for an unknown name instead of throwing. Action arguments
 * travel as optional text and are converted when the action asks for a type, so malformed text
 * surfaces there as an exception.
 */
#include "platform/core/ComponentRegistry.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

ActionArgument ActionArgument::FromFloat(float value) { return ActionArgument(fmt::format("{}", value)); }

// Returns a reference, so an absent argument needs a static string to refer to. Absent and empty
// text therefore look alike here; present() tells them apart.
const std::string& ActionArgument::AsString() const {
  static const std::string empty;
  return text_ ? *text_ : empty;
}

float ActionArgument::AsFloat() const {
  const std::string& text = AsString();
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to reach the end rejects trailing text such as "1.5x". Empty text, and so
  // a missing argument, throws too.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("not a number: \"" + text + "\"");
  }
  return value;
}

int ActionArgument::AsInt() const {
  const std::string& text = AsString();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A decimal such as "3.0" stops at the point and throws instead of being truncated.
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("not an integer: \"" + text + "\"");
  }
  return value;
}

bool ActionArgument::AsBool() const {
  const std::string lower = Lowercase(AsString());
  if (lower == "true") return true;
  // A missing argument reads as false, unlike the numeric reads. Other words, such as "yes", reach
  // AsFloat and throw.
  if (lower == "false" || lower.empty()) return false;
  return AsFloat() != 0.0f;
}

GameObject& ActionArgument::AsObject(Engine& engine) const {
  GameObject* object = engine.scenes().Find(AsString());
  if (!object) throw std::invalid_argument("no object at \"" + AsString() + "\"");
  return *object;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type) const {
  const auto it = types_.find(type);
  return it == types_.end() ? nullptr : it->second.factory();
}

const ComponentAction* ComponentRegistry::FindAction(std::string_view type, std::string_view action) const {
  const auto typeIt = types_.find(type);
  if (typeIt == types_.end()) return nullptr;
  const auto actionIt = typeIt->second.actions.find(action);
  // Map nodes do not move, so the pointer survives later registrations; registering the same
  // action again replaces the function behind it.
  return actionIt == typeIt->second.actions.end() ? nullptr : &actionIt->second;
}

void ComponentRegistry::AddType(std::string_view type, ComponentFactory factory) {
  // Sets the factory alone, so registering a type again keeps the actions it already has.
  types_[std::string(type)].factory = std::move(factory);
}

void ComponentRegistry::AddAction(std::string_view type, const std::string& name, ComponentAction action) {
  types_[std::string(type)].actions[name] = std::move(action);
}

void ComponentRegistry::RegisterImporter(const std::string& kind, SceneImporter importer) {
  importers_[kind] = std::move(importer);
}

const SceneImporter* ComponentRegistry::FindImporter(std::string_view kind) const {
  const auto it = importers_.find(kind);
  return it == importers_.end() ? nullptr : &it->second;
}

}  // namespace engine

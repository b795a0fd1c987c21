#pragma once
// Component types by name, with a factory and the actions a scene file, a script or a
// delayed call can invoke by name; and the importers that turn an "import" entry of a
// scene file into objects (meshes, for example).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {

class Engine;
class GameObject;

/// The optional argument of an action call: text, read as the type the action needs.
class ActionArgument {
 public:
  ActionArgument() = default;
  explicit ActionArgument(std::string text) : text_(std::move(text)) {}
  static ActionArgument FromFloat(float value);

  bool present() const { return text_.has_value(); }
  const std::string& AsString() const;
  /// Numbers always use "." whatever the locale; bad text throws std::invalid_argument.
  float AsFloat() const;
  int AsInt() const;
  /// "true"/"false" in any case, or a number (non-zero is true).
  bool AsBool() const;
  /// The object at this scene path; throws std::invalid_argument when there is none.
  GameObject& AsObject(Engine& engine) const;

 private:
  std::optional<std::string> text_;
};

using ComponentFactory = std::function<std::unique_ptr<Component>()>;
using ComponentAction = std::function<void(Component&, const ActionArgument&)>;
/// Fills `target` from an "import" entry of a scene file.
using SceneImporter = std::function<void(Engine&, GameObject& target, const nlohmann::json& entry)>;

class ComponentRegistry {
 public:
  template <class T>
  class Registration {
   public:
    explicit Registration(ComponentRegistry& registry) : registry_(registry) {}
    Registration& Action(const std::string& name, std::function<void(T&)> action) {
      registry_.AddAction(T::kTypeName, name,
                          [action](Component& c, const ActionArgument&) { action(static_cast<T&>(c)); });
      return *this;
    }
    Registration& Action(const std::string& name, std::function<void(T&, const ActionArgument&)> action) {
      registry_.AddAction(T::kTypeName, name, [action](Component& c, const ActionArgument& argument) {
        action(static_cast<T&>(c), argument);
      });
      return *this;
    }

   private:
    ComponentRegistry& registry_;
  };

  /// Registers T (which must use ENGINE_COMPONENT and be default-constructible).
  template <class T>
  Registration<T> Register() {
    AddType(T::kTypeName, [] { return std::make_unique<T>(); });
    return Registration<T>(*this);
  }

  /// A new component of a registered type, or nullptr.
  std::unique_ptr<Component> Create(std::string_view type) const;
  const ComponentAction* FindAction(std::string_view type, std::string_view action) const;

  void RegisterImporter(const std::string& kind, SceneImporter importer);
  const SceneImporter* FindImporter(std::string_view kind) const;

 private:
  struct TypeEntry {
    ComponentFactory factory;
    std::map<std::string, ComponentAction, std::less<>> actions;
  };
  void AddType(std::string_view type, ComponentFactory factory);
  void AddAction(std::string_view type, const std::string& name, ComponentAction action);

  std::map<std::string, TypeEntry, std::less<>> types_;
  std::map<std::string, SceneImporter, std::less<>> importers_;
};

}  // namespace engine

/*
 * Turns parsed JSON entries into live objects in a scene. Parse checks the outer shape of the
 * document and throws when it is wrong, while Build works down the tree and logs and skips the
 * pieces it cannot use, so one bad entry does not cost its siblings. Within an object the order
 * matters: identity and pose first, then the import, then components, then children, and the
 * active flag last. CountObjects walks the same "children" lists so that a caller can measure
 * progress.
 */
#include "platform/core/SceneFile.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine::scenefile {
namespace {

// A missing key gives the fallback silently; a value that is present but not three numbers gives
// it with a warning.
Vector3 ReadVector(const nlohmann::json& entry, const char* key, const Vector3& fallback, const std::string& source) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number()) {
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  }
  LogWarning("{}: \"{}\" should be [x, y, z]", source, key);
  return fallback;
}

void AddComponents(Engine& engine, GameObject& object, const nlohmann::json& list, const std::string& source) {
  if (!list.is_array()) {
    LogError("{}: \"components\" of '{}' must be a list", source, object.name());
    return;
  }
  for (const auto& entry : list) {
    const auto type = entry.find("type");
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      LogError("{}: a component of '{}' has no \"type\"", source, object.name());
      continue;
    }
    auto component = engine.registry().Create(type->get<std::string>());
    if (!component) {
      LogError("{}: '{}' uses unknown component type '{}'", source, object.name(), type->get<std::string>());
      continue;
    }
    // The flag is set before Attach, so the component already carries it when it joins the object.
    // Configure runs after Attach and can therefore reach its object.
    component->SetEnabled(entry.value("enabled", true));
    Component* attached = object.Attach(std::move(component));
    const ComponentSettings settings(engine, entry, source);
    // A throwing Configure leaves the component attached with whatever it had set by then, and the
    // loop goes on to the next entry.
    try {
      attached->Configure(settings);
    } catch (const std::exception& e) {
      LogError("{}: settings of {} on '{}': {}", source, attached->TypeName(), object.name(), e.what());
    }
  }
}

void RunImport(Engine& engine, GameObject& object, const nlohmann::json& entry, const std::string& source) {
  const auto kind = entry.find("kind");
  if (!entry.is_object() || kind == entry.end() || !kind->is_string()) {
    LogError("{}: \"import\" of '{}' needs a \"kind\"", source, object.name());
    return;
  }
  const SceneImporter* importer = engine.registry().FindImporter(kind->get<std::string>());
  if (!importer) {
    LogError("{}: no importer for kind '{}' (object '{}')", source, kind->get<std::string>(), object.name());
    return;
  }
  // An importer's exception ends here, so the object keeps what was made before the failure and
  // Build continues with its components and children.
  try {
    (*importer)(engine, object, entry);
  } catch (const std::exception& e) {
    LogError("{}: import into '{}' failed: {}", source, object.name(), e.what());
  }
}

}  // namespace

nlohmann::json Parse(const std::string& text, const std::string& sourceName) {
  // The false argument makes the parser return a discarded value instead of throwing, so both
  // failures below surface as SceneFileError.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) throw SceneFileError(sourceName + ": not valid JSON");
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    throw SceneFileError(sourceName + ": a scene needs an \"objects\" list");
  }
  return document;
}

// Counts what the entry describes, not what Build manages to create. An object with two children,
// one of which has a child of its own, gives 1 + 1 + (1 + 1) = 4.
std::size_t CountObjects(const nlohmann::json& entry) {
  std::size_t count = 1;
  if (const auto it = entry.find("children"); it != entry.end() && it->is_array()) {
    for (const auto& child : *it) count += CountObjects(child);
  }
  return count;
}

GameObject* Build(Engine& engine, Scene& scene, const nlohmann::json& entry, GameObject* parent,
                  const std::string& source) {
  const auto name = entry.find("name");
  if (!entry.is_object() || name == entry.end() || !name->is_string()) {
    LogError("{}: an object has no \"name\"{}", source, parent ? " under '" + parent->Path() + "'" : "");
    return nullptr;
  }
  // Stays null for an ordinary entry. A merge looks only below its parent, so a root entry cannot
  // merge.
  GameObject* merged = nullptr;
  if (entry.value("merge", false)) {
    merged = parent ? parent->Find(name->get<std::string>()) : nullptr;
    if (!merged) {
      LogError("{}: nothing named '{}' to merge into{}", source, name->get<std::string>(),
               parent ? " under '" + parent->Path() + "'" : " (a merge needs a parent)");
      return nullptr;
    }
  }
  GameObject& object = merged ? *merged : scene.CreateObject(name->get<std::string>());
  // With false the local pose is kept, which suits an entry whose position, rotation and scale are
  // relative to the parent.
  if (parent && !merged) object.SetParent(parent, false);
  // A merged object keeps what its importer gave it unless the entry says otherwise.
  if (!merged || entry.contains("tag")) object.SetTag(entry.value("tag", std::string("Untagged")));
  if (!merged || entry.contains("layer")) object.SetLayer(entry.value("layer", 0));
  Transform& transform = object.transform();
  // The current value is the fallback, so a merged object keeps its position when the entry gives
  // none. Scale below works the same way.
  transform.SetLocalPosition(ReadVector(entry, "position", transform.localPosition(), source));
  if (!merged || entry.contains("rotation")) {
    transform.SetLocalEulerAngles(ReadVector(entry, "rotation", vec3::zero, source));
  }
  transform.SetLocalScale(ReadVector(entry, "scale", transform.localScale(), source));
  // The import comes before the children because their "merge" entries look up objects that the
  // importer may just have made.
  if (const auto it = entry.find("import"); it != entry.end()) RunImport(engine, object, *it, source);
  if (const auto it = entry.find("components"); it != entry.end()) AddComponents(engine, object, *it, source);
  if (const auto it = entry.find("children"); it != entry.end() && it->is_array()) {
    for (const auto& child : *it) Build(engine, scene, child, &object, source);
  }
  // Children are complete before their parent's own flag is applied. A value of the wrong type,
  // such as a string for "active", throws a JSON exception out of the whole recursion, and the
  // caller then gives up the rest of that root entry.
  if (!merged || entry.contains("active")) object.SetActive(entry.value("active", true));
  return &object;
}

}  // namespace engine::scenefile

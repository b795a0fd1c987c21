#pragma once
// Scene files: JSON documents describing an object tree.
//
//   { "name": "Main", "objects": [ OBJECT, ... ] }
//   OBJECT = { "name": "Canvas", "active": true, "layer": 5, "tag": "Untagged",
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//              "components": [ { "type": "Camera", "enabled": true, ...settings }, ... ],
//              "import": { "kind": "model", ...importer settings },
//              "children": [ OBJECT, ... ] }
//
// Only "name" is required. A component's settings are the other keys of its entry,
// read by its Configure; an "import" entry runs the importer registered for its kind.
// An entry with "merge": true fills the existing child of that name (one an importer
// made, say) instead of creating an object: only the fields it gives change, and its
// components and children are added to the child's.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;
class Scene;

struct SceneFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace scenefile {

/// Parses a scene document; throws SceneFileError naming `sourceName`.
nlohmann::json Parse(const std::string& text, const std::string& sourceName);
/// Number of objects in an object entry, its descendants included.
std::size_t CountObjects(const nlohmann::json& entry);
/// Creates the object of `entry` (and its subtree) under `parent` or as a root of `scene`.
/// Entries with errors are logged naming `sourceName` and skipped.
GameObject* Build(Engine& engine, Scene& scene, const nlohmann::json& entry, GameObject* parent,
                  const std::string& sourceName);

}  // namespace scenefile
}  // namespace engine

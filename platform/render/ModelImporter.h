#pragma once
// The scene-file importer of kind "model": builds a glTF model's node tree under the
// import's target object.
//
//   "import": { "kind": "model",
//               "path": "Models/Dress",          resource path of the model (required)
//               "node": "Model",                 only this node's subtree (default: every root)
//               "inactive": ["Model/ThumbDress"],       objects to leave inactive
//               "renderersOff": ["Model/RotationHolder/Dress"] }  subtrees whose renderers start disabled
//
// One GameObject per node, with the node's name, local pose and the target's layer; a
// node with a mesh gets a MeshRenderer, or a SkinnedMeshRenderer whose bones are the
// created joint objects when it is skinned. Each primitive gets its own material named
// as the glTF material. Paths in "inactive" and "renderersOff" are relative to the target.

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;

/// Runs one "model" import entry into `target`; problems are logged naming the model.
void ImportModel(Engine& engine, GameObject& target, const nlohmann::json& entry);
/// Registers ImportModel as the importer of kind "model".
void RegisterModelImporter(ComponentRegistry& registry);

}  // namespace engine

/*
 * Builds a glTF model's nodes as game objects below a target, as one scene-file entry asks.
 * ImportModel loads the model, chooses the root nodes and drives a NodeTreeBuilder in two passes:
 * first all the objects, then their renderers, with meshes and materials from a ModelMeshBuilder.
 * The switches of the entry come last, because they look up objects and renderers that must exist
 * by then. Errors about the path, the model or the node are logged before any object is created.
 */
#include "platform/render/ModelImporter.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelMeshBuilder.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/ModelAsset.h"
#include "platform/storage/Resources.h"

namespace engine {
namespace {

// "Models/Dress" gives "Models"; a path without a slash gives an empty folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A missing key or a value that is no array reads as an empty list, and items that are not strings
// are skipped.
std::vector<std::string> StringList(const nlohmann::json& entry, const char* key) {
  std::vector<std::string> list;
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_array()) return list;
  for (const auto& item : *it) {
    if (item.is_string()) list.push_back(item.get<std::string>());
  }
  return list;
}

// Call BuildSubtree for every root first, then AddRenderers once. The model and the path are held
// by reference and must outlive the builder.
class NodeTreeBuilder {
 public:
  NodeTreeBuilder(const ModelAsset& model, Resources& resources, const std::string& path, Scene& scene)
      : model_(model), path_(path), scene_(scene), meshes_(model, resources, FolderOf(path)),
        objects_(model.nodes.size(), nullptr) {}

  // `node` must be a valid index, as it is not checked here. The parent is created before its
  // children, so each child finds its parent object and layer ready.
  void BuildSubtree(int node, GameObject& parent) {
    const ModelNode& source = model_.nodes[std::size_t(node)];
    GameObject& object = scene_.CreateObject(source.name);
    object.SetParent(&parent, false);
    object.SetLayer(parent.layer());
    object.transform().SetLocalPosition(source.position);
    object.transform().SetLocalRotation(source.rotation);
    object.transform().SetLocalScale(source.scale);
    // Recorded by node index, which is how joints and the second pass find the object again.
    objects_[std::size_t(node)] = &object;
    for (int child : source.children) BuildSubtree(child, object);
  }

  /// Renderers come after the whole tree exists, so that bones can point at any node.
  void AddRenderers() {
    for (std::size_t node = 0; node < objects_.size(); ++node) {
      // With only a subtree imported, the nodes outside it have no object and are passed over.
      if (objects_[node] && model_.nodes[node].mesh >= 0) AddRenderer(model_.nodes[node], *objects_[node]);
    }
  }

 private:
  void AddRenderer(const ModelNode& node, GameObject& object) {
    // A skin index outside the model's list is treated as no skin, and the node gets a plain
    // MeshRenderer.
    const bool skinned = node.skin >= 0 && std::size_t(node.skin) < model_.skins.size();
    std::shared_ptr<Mesh> mesh = meshes_.MeshOf(node.mesh, skinned ? node.skin : -1);
    if (!skinned) {
      auto* renderer = object.AddComponent<MeshRenderer>();
      renderer->SetSharedMesh(std::move(mesh));
      renderer->SetSharedMaterials(meshes_.MaterialsOf(node.mesh));
      return;
    }
    const ModelSkin& skin = model_.skins[std::size_t(node.skin)];
    auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(std::move(mesh));
    renderer->SetSharedMaterials(meshes_.MaterialsOf(node.mesh));
    renderer->SetBones(Bones(skin));
    // The skeleton node is optional in glTF; without it the first joint serves as root, and a skin
    // without joints gives -1, which ObjectTransform turns into null.
    const int root = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints.front());
    renderer->SetRootBone(ObjectTransform(root));
  }

  std::vector<Transform*> Bones(const ModelSkin& skin) const {
    std::vector<Transform*> bones;
    for (int joint : skin.joints) {
      Transform* bone = ObjectTransform(joint);
      if (!bone) LogWarning("Model \"{}\": joint {} of skin \"{}\" was not imported", path_, joint, skin.name);
      // A missing joint is still added, as null, because bones are matched to bind poses by
      // position; leaving it out would shift all bones after it.
      bones.push_back(bone);
    }
    return bones;
  }

  Transform* ObjectTransform(int node) const {
    if (node < 0 || std::size_t(node) >= objects_.size() || !objects_[std::size_t(node)]) return nullptr;
    return &objects_[std::size_t(node)]->transform();
  }

  const ModelAsset& model_;
  const std::string& path_;
  Scene& scene_;
  ModelMeshBuilder meshes_;
  std::vector<GameObject*> objects_;  // by node index; null for nodes outside the import
};

// A path that finds no object is logged and skipped, and the remaining ones still apply.
void ApplySwitches(GameObject& target, const nlohmann::json& entry, const std::string& path) {
  for (const std::string& objectPath : StringList(entry, "renderersOff")) {
    GameObject* object = target.Find(objectPath);
    if (!object) LogWarning("Model \"{}\": no object \"{}\" to switch renderers off in", path, objectPath);
    else for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true)) renderer->SetEnabled(false);
  }
  for (const std::string& objectPath : StringList(entry, "inactive")) {
    GameObject* object = target.Find(objectPath);
    if (!object) LogWarning("Model \"{}\": no object \"{}\" to leave inactive", path, objectPath);
    else object->SetActive(false);
  }
}

}  // namespace

void ImportModel(Engine& engine, GameObject& target, const nlohmann::json& entry) {
  // The empty default stands in for a missing key only; a "path" of another type makes value()
  // throw.
  const std::string path = entry.value("path", std::string());
  if (path.empty()) {
    LogError("Model import into \"{}\" needs a \"path\"", target.name());
    return;
  }
  // This pointer has to live to the end of the function, since the builder keeps only a reference
  // to the model.
  const std::shared_ptr<ModelAsset> model = engine.resources().Load<ModelAsset>(path);
  if (!model) {
    LogError("Model \"{}\" could not be loaded; \"{}\" stays empty", path, target.name());
    return;
  }
  std::vector<int> roots = model->rootNodes;
  if (const auto node = entry.find("node"); node != entry.end()) {
    // A "node" that is not a string ends in the same error as an unknown name, instead of
    // importing every root.
    const int found = node->is_string() ? model->FindNode(node->get<std::string>()) : -1;
    if (found < 0) {
      LogError("Model \"{}\" has no node {}", path, node->dump());
      return;
    }
    roots = {found};
  }
  NodeTreeBuilder builder(*model, engine.resources(), path, target.scene());
  for (int root : roots) builder.BuildSubtree(root, target);
  builder.AddRenderers();
  ApplySwitches(target, entry, path);
}

void RegisterModelImporter(ComponentRegistry& registry) { registry.RegisterImporter("model", ImportModel); }

}  // namespace engine

#pragma once
// A scene: its root objects (which own their children), the per-phase run of their
// components in scene order (depth-first, roots in order), and the destruction queue
// applied once per frame.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

enum class Phase { FixedUpdate, Update, LateUpdate };

/// Original → copy, for the objects and components of a cloned subtree.
class ObjectMap {
 public:
  void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }
  /// The copy of `original`, or `original` itself when it lies outside the clone.
  GameObject* Map(GameObject* original) const;
  Component* Map(Component* original) const;

 private:
  std::map<const GameObject*, GameObject*> objects_;
  std::map<const Component*, Component*> components_;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return *engine_; }

  /// A new active root object.
  GameObject& CreateObject(std::string name);
  /// Copies `original` with its whole subtree and components under `parent` (nullptr:
  /// a root of this scene), keeping the world pose when asked.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                          bool worldPositionStays = true);
  /// Requests destruction; applied by ApplyDestroys at the end of the frame.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);

  std::size_t rootCount() const { return roots_.size(); }
  GameObject* GetRoot(std::size_t index) const;
  /// Object by path "Root/child/grandchild", inactive objects included.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

  /// While building a scene from data, creation steps wait until EndBuild.
  void BeginBuild();
  void EndBuild();

  /// Start for components that are due, then the phase in scene order.
  void RunStarts();
  void RunPhase(Phase phase);
  /// Applies requested destructions (including those requested while applying).
  void ApplyDestroys();
  /// Destroys every object now (used when the scene unloads).
  void Clear();

  // Called by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActivationChanged(GameObject& object, bool nowActive);
  void OnEnabledChanged(Component& component);
  void OnStructureChanged() { ++structureVersion_; }
  std::unique_ptr<GameObject> DetachRoot(GameObject& object);
  void AdoptRoot(std::unique_ptr<GameObject> object, std::size_t index);

 private:
  void Awaken(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void RunDestroy(GameObject& object);
  void RebuildOrder();
  void CollectOrder(GameObject& object);
  std::unique_ptr<GameObject> CloneTree(const GameObject& original, ObjectMap& map, GameObject* parent);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> order_;
  std::uint64_t structureVersion_ = 1;
  std::uint64_t orderVersion_ = 0;
  std::vector<Component*> pendingStarts_;
  struct PendingDestroy {
    GameObject* object;
    double dueTime;
  };
  std::vector<PendingDestroy> pendingObjectDestroys_;
  std::vector<Component*> pendingComponentDestroys_;
  bool building_ = false;
  std::vector<Component*> deferredAwake_;
};

}  // namespace engine

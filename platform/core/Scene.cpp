/*
 * Owns a tree of objects and takes their components through Awake, OnEnable, Start, the repeated
 * phases, OnDisable and OnDestroy. Attaching or activating a component leads through Awaken and
 * Enable to pendingStarts_, from where RunStarts starts it; RunPhase calls only started, enabled
 * components, in the depth-first order cached in order_. While building_ is set, new components
 * wait in deferredAwake_ until EndBuild. Destroying is split too: Destroy queues the target, and
 * ApplyDestroys later runs the hooks and frees it. Hooks go through RunGuarded, so one that throws
 * does not stop the others.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

template <class F>
void ForEachInTree(GameObject& root, const F& visit) {
  visit(root);
  for (std::size_t i = 0; i < root.childCount(); ++i) ForEachInTree(*root.GetChild(i), visit);
}

void CollectTree(GameObject& root, std::vector<GameObject*>& marked) {
  ForEachInTree(root, [&](GameObject& o) { marked.push_back(&o); });
}

}  // namespace

// Anything that was not copied maps to itself, so a clone's reference to an object outside the
// cloned tree keeps its target.
GameObject* ObjectMap::Map(GameObject* original) const {
  const auto it = objects_.find(original);
  return it == objects_.end() ? original : it->second;
}

Component* ObjectMap::Map(Component* original) const {
  const auto it = components_.find(original);
  return it == components_.end() ? original : it->second;
}

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Clear uses the engine's routines, so the scheduler must still exist when a scene with components
// is destroyed.
Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  roots_.push_back(std::move(object));
  OnStructureChanged();
  return ref;
}

GameObject* Scene::GetRoot(std::size_t index) const {
  return index < roots_.size() ? roots_[index].get() : nullptr;
}

// "/Level/Door/Lock" looks for the root Level and passes "Door/Lock" to its Find. The first root
// with the name decides; later roots of the same name are not tried.
GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    return root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& root : roots_) {
    ForEachInTree(*root, [&](GameObject& o) {
      if (o.CompareTag(tag)) found.push_back(&o);
    });
  }
  return found;
}

void Scene::BeginBuild() { building_ = true; }

void Scene::EndBuild() {
  // Turned off before the hooks run, so a component they attach to an active object awakens at
  // once instead of being deferred. Components on inactive objects are passed over below;
  // OnActivationChanged awakens them when their object becomes active.
  building_ = false;
  RebuildOrder();
  std::vector<Component*> deferred;
  deferred.swap(deferredAwake_);
  // Scene order, so creation steps run in the order the scene file lists them.
  std::vector<Component*> ordered;
  for (Component* c : order_) {
    if (std::find(deferred.begin(), deferred.end(), c) != deferred.end()) ordered.push_back(c);
  }
  for (Component* c : ordered) {
    if (!c->awoken_ && !c->destroyRequested_ && c->gameObject().activeInHierarchy()) Awaken(*c);
  }
}

void Scene::OnComponentAttached(Component& component) {
  OnStructureChanged();
  if (building_) {
    deferredAwake_.push_back(&component);
  } else if (component.gameObject().activeInHierarchy()) {
    Awaken(component);
  }
}

void Scene::Awaken(Component& component) {
  // Set before the hook, so that a change of activation inside Awake does not run it a second
  // time.
  component.awoken_ = true;
  RunGuarded(component, "Awake", [&] { component.Awake(); });
  if (component.enabled_ && component.gameObject().activeInHierarchy()) Enable(component);
}

void Scene::Enable(Component& component) {
  if (component.enabledNotified_) return;
  component.enabledNotified_ = true;
  RunGuarded(component, "OnEnable", [&] { component.OnEnable(); });
  // startPending_ keeps a component that is turned off and on again before its Start from being
  // queued twice.
  if (!component.started_ && !component.startPending_) {
    component.startPending_ = true;
    pendingStarts_.push_back(&component);
  }
}

void Scene::Disable(Component& component) {
  if (!component.enabledNotified_) return;
  component.enabledNotified_ = false;
  RunGuarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::OnActivationChanged(GameObject& object, bool nowActive) {
  if (building_) return;
  // By index: a hook may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (nowActive) {
      if (!c.awoken_) Awaken(c);
      else if (c.enabled_) Enable(c);
    } else {
      Disable(c);
      // Deactivating an object ends its routines, while disabling just the component, in
      // OnEnabledChanged, leaves them running. Delayed calls are kept in both cases.
      engine_->routines().StopAll(c);
    }
  }
}

void Scene::OnEnabledChanged(Component& component) {
  if (building_ || !component.awoken_ || !component.gameObject().activeInHierarchy()) return;
  if (component.enabled_) Enable(component);
  else Disable(component);
}

void Scene::RunStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<Component*> due;
  // Swapped out first, so a component enabled by a Start hook is queued for the next call instead
  // of changing the list being walked.
  due.swap(pendingStarts_);
  for (Component* c : due) {
    if (c->destroyRequested_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStarts_.push_back(c);  // starts once it is active and enabled
      continue;
    }
    c->startPending_ = false;
    c->started_ = true;
    RunGuarded(*c, "Start", [&] { c->Start(); });
  }
}

void Scene::RunPhase(Phase phase) {
  if (orderVersion_ != structureVersion_) RebuildOrder();
  // Components added during the phase join from the next phase on.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = order_[i];
    // RunStarts sets started_, so the first phase call of a component comes after its Start. The
    // flags are read per component because an earlier hook in this phase may have changed them.
    if (!c->started_ || !c->enabledNotified_ || c->destroyRequested_) continue;
    switch (phase) {
      case Phase::FixedUpdate: RunGuarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
      case Phase::Update: RunGuarded(*c, "Update", [&] { c->Update(); }); break;
      case Phase::LateUpdate: RunGuarded(*c, "LateUpdate", [&] { c->LateUpdate(); }); break;
    }
  }
}

void Scene::RebuildOrder() {
  order_.clear();
  for (const auto& root : roots_) CollectOrder(*root);
  orderVersion_ = structureVersion_;
}

// An object's own components come before those of its children. With root A holding child B and a
// second root C, the order is A, B, C.
void Scene::CollectOrder(GameObject& object) {
  for (const auto& c : object.components_) order_.push_back(c.get());
  for (const auto& child : object.children_) CollectOrder(*child);
}

// Builds a copy that the scene's lists do not hold yet and calls no hooks on it; map collects the
// pairs of original and copy that RemapReferences needs later.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, ObjectMap& map, GameObject* parent) {
  auto copy = std::make_unique<GameObject>(*this, original.name());
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->activeInHierarchy_ = false;  // set once the copy is complete
  copy->parent_ = parent;
  copy->transform_.SetLocalPosition(original.transform_.localPosition());
  copy->transform_.SetLocalRotation(original.transform_.localRotation());
  copy->transform_.SetLocalScale(original.transform_.localScale());
  map.Add(&original, copy.get());
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> clone = component->Clone();
    if (!clone) {
      LogError("'{}': {} cannot be copied; the clone goes without it", original.name(), component->TypeName());
      continue;
    }
    clone->gameObject_ = copy.get();
    map.Add(component.get(), clone.get());
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : original.children_) copy->children_.push_back(CloneTree(*child, map, copy.get()));
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  Scene& target = parent ? parent->scene() : *this;
  ObjectMap map;
  auto tree = target.CloneTree(original, map, parent);
  GameObject& copy = *tree;
  if (parent) parent->children_.push_back(std::move(tree));
  else roots_.push_back(std::move(tree));
  target.OnStructureChanged();
  // With a parent at x = 3, unrotated and unscaled, a root original at x = 5 is copied to world x
  // = 5 if this is set; otherwise its local 5 is kept and gives world x = 8.
  if (worldPositionStays) {
    copy.transform().SetPosition(original.transform().position());
    copy.transform().SetRotation(original.transform().rotation());
  }
  // A pass of its own after cloning, when the map is complete, as a component may refer to a part
  // of the tree that is copied after it.
  ForEachInTree(copy, [&](GameObject& o) {
    for (const auto& c : o.components_) c->RemapReferences(map);
  });
  // Creation steps run once the whole copy is placed and remapped, in scene order.
  ForEachInTree(copy, [&](GameObject& o) {
    // Parents come first in this walk, so the parent's flag is already set when a child reads it.
    o.activeInHierarchy_ = o.activeSelf_ && (o.parent_ ? o.parent_->activeInHierarchy_ : true);
    if (!o.activeInHierarchy_) return;
    if (target.building_) {
      for (const auto& c : o.components_) target.deferredAwake_.push_back(c.get());
    } else {
      target.OnActivationChanged(o, true);
    }
  });
  return copy;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  const double due = engine_->time().time + std::max(delaySeconds, 0.0f);
  pendingObjectDestroys_.push_back({&object, due});
  // Without delay the marks keep further phases, Start calls and routines from running, though the
  // object exists until ApplyDestroys. With a delay it goes on as before: asked at time 10 with 2
  // s, it is due at 12.
  if (delaySeconds <= 0) {
    ForEachInTree(object, [](GameObject& o) {
      o.destroyRequested_ = true;
      for (const auto& c : o.components_) c->destroyRequested_ = true;
    });
  }
}

void Scene::Destroy(Component& component) {
  component.destroyRequested_ = true;
  pendingComponentDestroys_.push_back(&component);
}

void Scene::ApplyDestroys() {
  const double now = engine_->time().time + 1e-9;
  // Takes one entry per round and searches afresh, because hooks may queue more destroys. Those
  // already due are handled before this returns, components ahead of objects.
  for (;;) {
    if (!pendingComponentDestroys_.empty()) {
      Component* c = pendingComponentDestroys_.front();
      pendingComponentDestroys_.erase(pendingComponentDestroys_.begin());
      GameObject& owner = c->gameObject();
      Disable(*c);
      RunGuarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      engine_->routines().Forget(*c);
      std::erase(pendingStarts_, c);
      std::erase(deferredAwake_, c);
      std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
      OnStructureChanged();
      continue;
    }
    const auto due = std::find_if(pendingObjectDestroys_.begin(), pendingObjectDestroys_.end(),
                                  [&](const PendingDestroy& d) { return d.dueTime <= now; });
    if (due == pendingObjectDestroys_.end()) return;
    GameObject* object = due->object;
    pendingObjectDestroys_.erase(due);
    RunDestroy(*object);
  }
}

void Scene::RunDestroy(GameObject& object) {
  // The hooks of the subtree run while the whole subtree is still allocated, parents before
  // children; the memory goes only at the end.
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) {
    o->destroyRequested_ = true;
    for (const auto& c : o->components_) {
      c->destroyRequested_ = true;
      Disable(*c);
      RunGuarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      engine_->routines().Forget(*c);
    }
  }
  // Drop every pending reference into the subtree before it is freed.
  auto inTree = [&](const GameObject* o) { return std::find(tree.begin(), tree.end(), o) != tree.end(); };
  std::erase_if(pendingObjectDestroys_, [&](const PendingDestroy& d) { return inTree(d.object); });
  std::erase_if(pendingComponentDestroys_, [&](Component* c) { return inTree(&c->gameObject()); });
  std::erase_if(pendingStarts_, [&](Component* c) { return inTree(&c->gameObject()); });
  std::erase_if(deferredAwake_, [&](Component* c) { return inTree(&c->gameObject()); });

  if (GameObject* parent = object.parent_) {
    std::erase_if(parent->children_, [&](const auto& c) { return c.get() == &object; });
  } else {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &object; });
  }
  OnStructureChanged();
}

// Works from the last root back, and a root added by a hook is destroyed too. RunDestroy removes
// the root it is given, which lets the loop end.
void Scene::Clear() {
  while (!roots_.empty()) RunDestroy(*roots_.back());
  pendingObjectDestroys_.clear();
  pendingComponentDestroys_.clear();
}

// Hands over ownership without running hooks; an object that is not a root of this scene gives
// null and stays where it is.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
  const auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  OnStructureChanged();
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, std::size_t index) {
  object->parent_ = nullptr;
  if (&object->scene() != this) object->SetSceneRecursively(*this);
  // An index past the end appends: 9 with three roots becomes 3.
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + long(index), std::move(object));
  OnStructureChanged();
}

}  // namespace engine

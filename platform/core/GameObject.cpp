/*
 * Keeps the object tree consistent: ownership, sibling order, effective active state and owning
 * scene. A parent owns its children through unique_ptr, while root objects are handed to and from
 * the scene by DetachRoot and AdoptRoot. Changes to activation, structure and components are
 * reported to the scene as they happen. Moving an object must therefore update its links first and
 * its pose and active state afterwards.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Defined here because the header only forward-declares Component, and destroying the component
// list needs the complete type.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("layer {} of '{}' is outside 0..31", layer, name_);
    layer = std::clamp(layer, 0, 31);
  }
  layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes; the effective state stays false
  // and the scene is not notified.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  // An unchanged effective state also means the descendants need no update, so the walk stops
  // here.
  if (nowActive == activeInHierarchy_) return;
  // Set before the scene is told, so code run by the notification already sees the new state.
  activeInHierarchy_ = nowActive;
  scene_->OnActivationChanged(*this, nowActive);
  // Indexed, with the size read again each time, because hooks run by activation may add children
  // and invalidate iterators.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(nowActive);
}

void GameObject::SetSceneRecursively(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->SetSceneRecursively(scene);
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t GameObject::GetSiblingIndex() const {
  if (!parent_) {
    for (std::size_t i = 0; i < scene_->rootCount(); ++i) {
      if (scene_->GetRoot(i) == this) return i;
    }
    return 0;
  }
  const auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  return std::size_t(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) {
    auto self = scene_->DetachRoot(*this);
    scene_->AdoptRoot(std::move(self), index);
    return;
  }
  auto& siblings = parent_->children_;
  const std::size_t current = GetSiblingIndex();
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + long(current));
  // Clamped after the removal, so the index is the final position: moving A to 2 in [A, B, C]
  // leaves [B, C], then gives [B, C, A].
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + long(index), std::move(self));
  scene_->OnStructureChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuses a cycle, in which the subtree would own itself. IsDescendantOf starts at the parent
  // and does not count the object itself, hence the separate test for `this`.
  if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
    LogError("cannot parent '{}' under its own descendant '{}'", name_, newParent->name_);
    return;
  }
  // Read before the links change, since the world pose depends on the current parent.
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();

  // Holds ownership between the two parents; without it, removing the entry from the old list
  // would destroy this object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
    scene_->OnStructureChanged();
  } else {
    self = scene_->DetachRoot(*this);
  }
  parent_ = newParent;
  if (newParent) {
    // The subtree's scene pointers change before insertion, so the notification below goes to the
    // new scene while the one above went to the old.
    if (&newParent->scene() != scene_) SetSceneRecursively(newParent->scene());
    newParent->children_.push_back(std::move(self));
    scene_->OnStructureChanged();
  } else {
    scene_->AdoptRoot(std::move(self), scene_->rootCount());
  }

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : vec3::one;
    for (int axis = 0; axis < 3; ++axis) {
      // A parent axis scaled to almost zero cannot be divided out, so it counts as 1 and the local
      // scale takes the world value on that axis.
      if (std::fabs(parentScale[axis]) < 1e-12f) parentScale[axis] = 1.0f;
    }
    // Divided per axis: world scale 6 under a parent scaled 2 gives local scale 3.
    transform_.SetLocalScale(worldScale / parentScale);
  }
  transform_.MarkWorldDirty();
  // Last, so hooks triggered by a change of active state see the new parent, scene and pose.
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty segments, so "a//b" and "/a/b" find the same object as "a/b".
    if (segment.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      // The first child with the name wins and there is no backtracking: if two children are
      // called "a" and only the second holds "b", "a/b" finds nothing.
      if (child->name_ == segment) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  // An empty path, or one of slashes alone, never leaves this object and yields nullptr.
  return const_cast<GameObject*>(current == this ? nullptr : current);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  auto component = scene_->engine().registry().Create(typeName);
  if (!component) {
    LogError("'{}': no component type named '{}'", name_, typeName);
    return nullptr;
  }
  return Attach(std::move(component));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Must precede the scene's notification, since hooks such as Awake may call gameObject().
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(*raw);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    // Matches the exact registered name, so asking for a base type does not find a derived one as
    // the dynamic_cast template does.
    if (c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace engine

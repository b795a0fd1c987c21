#pragma once
// A reference to a scene object that survives the object's destruction. It remembers
// where the object sits (its scene and the sibling index at each level from the root)
// and gives nullptr once the object found there is no longer the same one, so a
// destroyed object is never touched. An object moved in the hierarchy is let go too.

#include <cstddef>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(GameObject* object) { Set(object); }

  void Set(GameObject* object);
  void Reset() { Set(nullptr); }
  /// The object while it still exists where it was, else nullptr (and the reference clears).
  GameObject* Get(Engine& engine);

 private:
  GameObject* object_ = nullptr;
  const Scene* scene_ = nullptr;
  std::vector<std::size_t> indices_;  // root index first
};

}  // namespace engine

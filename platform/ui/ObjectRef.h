#pragma once
// A reference to a scene object that survives the object's destruction: it remembers
// the object's scene path and gives nullptr once no object at that path is the same one.

#include <string>

namespace engine {

class Engine;
class GameObject;

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(GameObject* object) { Set(object); }

  void Set(GameObject* object);
  void Reset() { Set(nullptr); }
  /// The object while it still exists, else nullptr (and the reference is cleared).
  GameObject* Get(Engine& engine);
  /// The stored pointer without the check; only for comparing.
  GameObject* raw() const { return object_; }

 private:
  GameObject* object_ = nullptr;
  std::string path_;
};

}  // namespace engine

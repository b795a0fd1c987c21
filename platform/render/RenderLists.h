#pragma once
// The enabled cameras and renderers of each engine, in the order they were enabled.
// Components add themselves in OnEnable and remove themselves in OnDisable, so the
// renderer never walks the scene and camera queries work without any GL. Main thread only.

#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;

class RenderLists {
 public:
  /// The lists of `engine`, empty until its first camera or renderer is enabled.
  static RenderLists& Of(const Engine& engine);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera) { std::erase(cameras_, &camera); }
  void Add(Renderer& renderer) { renderers_.push_back(&renderer); }
  void Remove(Renderer& renderer) { std::erase(renderers_, &renderer); }

 private:
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
};

}  // namespace engine

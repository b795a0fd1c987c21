#pragma once
// An OpenGL ES 3.0 context with no window and no surface, on Mesa's surfaceless EGL
// platform (llvmpipe when there is no GPU). Frames go into a framebuffer object.

#include <memory>
#include <string>

namespace engine {

class EglSurfacelessContext {
 public:
  /// nullptr, with `error` saying why, when EGL cannot give a current ES 3.0 context.
  static std::unique_ptr<EglSurfacelessContext> Create(std::string& error);
  ~EglSurfacelessContext();
  EglSurfacelessContext(const EglSurfacelessContext&) = delete;
  EglSurfacelessContext& operator=(const EglSurfacelessContext&) = delete;

 private:
  EglSurfacelessContext() = default;
  bool Open(std::string& error);

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
};

}  // namespace engine

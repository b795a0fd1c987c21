/*
 * Opens an OpenGL ES 3 context on EGL's surfaceless platform and makes it current. Create builds
 * the object and lets Open do the steps in EGL's order: display, API, config, context, make
 * current. When a step fails, Open returns with the members set so far, and the destructor
 * releases just those.
 */
#include "platform/device/EglSurfacelessContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// Reading the EGL error also resets it, so this has to run before any other EGL call that follows
// the failed one.
std::string EglFailure(const char* step) { return fmt::format("{} failed (EGL error 0x{:x})", step, eglGetError()); }

// Client extensions are queried without a display, so this works before one is opened. EGL returns
// null where it has no such query, which counts as not having the extension.
bool HasClientExtension(const char* name) {
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  return extensions && std::strstr(extensions, name);
}

}  // namespace

std::unique_ptr<EglSurfacelessContext> EglSurfacelessContext::Create(std::string& error) {
  std::unique_ptr<EglSurfacelessContext> context(new EglSurfacelessContext());
  if (!context->Open(error)) return nullptr;
  return context;
}

bool EglSurfacelessContext::Open(std::string& error) {
  if (!HasClientExtension("EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return false;
  }
  // The EXT entry point: epoxy aborts on EGL 1.5's eglGetPlatformDisplay here.
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = EglFailure("opening the surfaceless EGL display");
    return false;
  }
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglFailure("eglBindAPI(OpenGL ES)");
    return false;
  }
  // The surface type is given because EGL's default asks for configs that can draw to windows.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // The call can succeed with no match, hence the count check; the reported error is then EGL's
  // success code, 0x3000.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0) {
    error = EglFailure("choosing an OpenGL ES 3 config");
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context_ == EGL_NO_CONTEXT) {
    context_ = nullptr;
    error = EglFailure("creating an OpenGL ES 3.0 context");
    return false;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    error = EglFailure("making the surfaceless context current");
    return false;
  }
  return true;
}

EglSurfacelessContext::~EglSurfacelessContext() {
  if (!display_) return;
  // A context that is still current is only marked for deletion, so it is released from the thread
  // first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display stays initialised: EGL displays are shared per process and not
  // reference-counted, and a later headless device reuses it.
}

}  // namespace engine

/*
 * Sets up a GL 3.3 core context without a window, in an order EGL depends on: display, config,
 * API, context, then making it current. A failed check fills `error` and returns null, undoing
 * what was set up by then. On success the object owns the context and its destructor releases it.
 * Width and height are only remembered numbers, as there is no surface to size.
 */
#include "frontend/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "frontend/gl/Gl.h"

namespace frontend {
namespace {

// Matches whole names in a space-separated list. A bare strstr would also find "EGL_KHR_image"
// inside "EGL_KHR_image_base". A null list, which a failed query gives, counts as empty.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(int width, int height, std::string& error) {
  // Asked without a display, EGL reports the client extensions, which must be known before a
  // platform display is requested.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform";
    return nullptr;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "eglGetPlatformDisplayEXT missing";
    return nullptr;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error = "EGL surfaceless display failed to initialise";
    return nullptr;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  bool noConfig = HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
  // The call can succeed with no match, so the count is checked too. That is fatal only if the
  // driver cannot create a context without a config.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    if (!noConfig) {
      eglTerminate(display);
      error = "EGL has no OpenGL config";
      return nullptr;
    }
    config = EGL_NO_CONFIG_KHR;
  }
  // EGL starts out bound to OpenGL ES; without this, eglCreateContext would not make a desktop GL
  // context.
  eglBindAPI(EGL_OPENGL_API);
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,       3,
                                   EGL_CONTEXT_MINOR_VERSION,       3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                   EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    error = "EGL could not make a GL 3.3 core context current";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<EglOffscreenContext> made(new EglOffscreenContext());
  made->display_ = display;
  made->context_ = context;
  made->Resize(width, height);
  return made;
}

EglOffscreenContext::~EglOffscreenContext() {
  // A context that is still current is only marked for deletion, so it is released first to let
  // the destroy take effect at once.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  // The display stays initialised: it is one per process, and the next context reuses it.
}

void EglOffscreenContext::Present() { glFinish(); }

void EglOffscreenContext::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

}  // namespace frontend

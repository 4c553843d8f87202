#include "platform/render/RenderContext.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>

// The GL driver allocates for the life of the process and unloads itself at exit, which leak
// checkers then report from an unknown module; a desktop window also leaves the message-bus and X
// libraries' process-lifetime allocations. None of these are the engine's leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa\nleak:libLLVM\nleak:libGLX_mesa\nleak:"
         "libdbus-1.so\nleak:libX11.so\n";
}
#endif

namespace ra {

struct EglContext {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

void EglContextDeleter::operator()(EglContext* egl) const {
  if (egl->display != EGL_NO_DISPLAY) {
    eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl->context != EGL_NO_CONTEXT) eglDestroyContext(egl->display, egl->context);
    eglTerminate(egl->display);
  }
  delete egl;
}

namespace {

// Keeps the loaded GL driver mapped until exit so that leak reports (above) can name it.
int pinDriver(dl_phdr_info* info, size_t, void*) {
  const char* n = info->dlpi_name;
  if (n && (std::strstr(n, "_dri") || std::strstr(n, "LLVM") || std::strstr(n, "EGL_mesa")))
    dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void setGlAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

Result<void> checkContext() {
  if (epoxy_gl_version() < 33) return makeError("the OpenGL context is older than 3.3");
  dl_iterate_phdr(pinDriver, nullptr);
  return {};
}

Result<std::unique_ptr<EglContext, EglContextDeleter>> makeEglContext() {
  std::unique_ptr<EglContext, EglContextDeleter> egl(new EglContext());
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    egl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (egl->display == EGL_NO_DISPLAY) egl->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (egl->display == EGL_NO_DISPLAY || !eglInitialize(egl->display, nullptr, nullptr))
    return makeError("cannot open an EGL display");
  // Surfaceless displays offer no window configurations; pbuffer ones are enough, as frames go to
  // our own framebuffers. Without any, a context without a configuration may still be had.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(egl->display, configAttribs, &config, 1, &count) || count < 1) {
    if (!epoxy_has_egl_extension(egl->display, "EGL_KHR_no_config_context"))
      return makeError("no EGL configuration renders OpenGL");
    config = EGL_NO_CONFIG_KHR;
  }
  eglBindAPI(EGL_OPENGL_API);
  const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  egl->context = eglCreateContext(egl->display, config, EGL_NO_CONTEXT, ctxAttribs);
  if (egl->context == EGL_NO_CONTEXT) return makeError("cannot create an EGL OpenGL 3.3 core context");
  if (!eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context))
    return makeError("EGL cannot make a surfaceless context current");
  return egl;
}

}  // namespace ra

/*
 * Supplies the browser's side of context creation: SDL is asked for an ES 3.0 context, and the EGL
 * route reports an error.
 */
#include "platform/render/RenderContext.h"

#include <SDL2/SDL.h>

namespace ra {

// Empty, but defined so that the deleter has a complete type to delete.
struct EglContext {};

void EglContextDeleter::operator()(EglContext* egl) const { delete egl; }

void setGlAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// SDL asked the browser for WebGL2 and failed the context otherwise.
Result<void> checkContext() { return {}; }

// Always fails, so callers need to handle the error.
Result<std::unique_ptr<EglContext, EglContextDeleter>> makeEglContext() {
  return makeError("the browser has no EGL; frames are drawn into the page's canvas");
}

}  // namespace ra

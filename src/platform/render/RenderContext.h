// What differs between the desktop's OpenGL contexts and the browser's WebGL2 one, behind the
// render target: the attributes SDL is asked for, the check of a new context, and the surfaceless
// EGL context offscreen runs may use (RenderContext.native.cpp, RenderContext.web.cpp).
#pragma once
#include <memory>

#include "platform/core/Result.h"
#include "platform/render/RenderTarget.h"

namespace ra {

/// Sets SDL's attributes for the next context: 3.3 core natively, ES 3.0 in the browser; the
/// window's own surface multisampled with the given samples (0: not).
void setGlAttributes(int samples);
/// Checks the current context is recent enough (and natively keeps the driver loaded so leak
/// reports can name it).
Result<void> checkContext();
/// A surfaceless EGL context, made current. The browser has none.
Result<std::unique_ptr<EglContext, EglContextDeleter>> makeEglContext();

}  // namespace ra

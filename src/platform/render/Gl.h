// The OpenGL API the renderer draws with: desktop OpenGL 3.3 core through epoxy natively, OpenGL
// ES 3.0 (WebGL2) in the browser. The renderer's calls are the subset both share; this header and
// the shader preamble are where the two differ.
#pragma once
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstdint>
#include <limits>

namespace ra::gl {

/// How many frames end with a check for GL errors. Natively every one; a browser waits for the GPU
/// to answer one (tens of milliseconds), so there only the first few, which show a call the
/// browser's GL refuses.
#if defined(__EMSCRIPTEN__)
inline constexpr int64_t kErrorCheckedFrames = 5;
#else
inline constexpr int64_t kErrorCheckedFrames = std::numeric_limits<int64_t>::max();
#endif

/// Shortest time between two presented frames: natively a cap for when vsync is off; the browser
/// paces frames itself (and a wait there would spin its one thread).
#if defined(__EMSCRIPTEN__)
inline constexpr double kMinFrameSeconds = 0;
#else
inline constexpr double kMinFrameSeconds = 1.0 / 120.0;
#endif

/// Put before every shader source: the language version, and in ES the default precisions, which
/// desktop GLSL does not need.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

}  // namespace ra::gl

/*
 * Streams vertex data into growing buffers and filters GL state switches through a cache. Each
 * setter compares the request with the last value it set, and only a difference reaches GL and the
 * change counter. The cache knows nothing of direct GL calls, so reset must follow any code that
 * changes these states by itself.
 */
#include "platform/render/GlState.h"

#include "platform/render/Gl.h"

#include <algorithm>

namespace ra {

// capacity must match the buffer's allocated size, 0 for a new one. With a capacity of 1000, 1200
// bytes grow it to 2000 and 3000 bytes to 3000.
void uploadStream(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void GlState::reset() {
  // ~0u and -1 equal no value the setters are normally given, so the next request always differs.
  program_ = vao_ = ~0u;
  for (unsigned& t : texture_) t = ~0u;
  blend_ = depthTest_ = depthWrite_ = cull_ = stencil_ = colorWrite_ = -1;
}

void GlState::useProgram(unsigned program) {
  if (program == program_) return;
  program_ = program;
  glUseProgram(program);
  changed();
}

void GlState::bindVertexArray(unsigned vao) {
  if (vao == vao_) return;
  vao_ = vao;
  glBindVertexArray(vao);
  changed();
}

void GlState::bindTexture(unsigned unit, unsigned texture) {
  // Only units 0 to 3 are cached; a higher unit is bound and counted on every call.
  if (unit < 4 && texture_[unit] == texture) return;
  if (unit < 4) texture_[unit] = texture;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  changed();
}

void GlState::blend(Blend b) {
  if (int(b) == blend_) return;
  blend_ = int(b);
  changed();
  if (b == Blend::Off) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha of the target stays opaque so screenshots are not see-through where effects are.
  if (b == Blend::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// Test and write are cached apart, so one call counts zero, one or two changes. GL writes no depth
// while the test is disabled, whatever write says.
void GlState::depth(bool test, bool write) {
  if (int(test) != depthTest_) {
    depthTest_ = int(test);
    test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    changed();
  }
  if (int(write) != depthWrite_) {
    depthWrite_ = int(write);
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    changed();
  }
}

void GlState::cull(Cull c) {
  if (int(c) == cull_) return;
  cull_ = int(c);
  changed();
  if (c == Cull::Off) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(c == Cull::Back ? GL_BACK : GL_FRONT);
}

void GlState::stencil(Stencil s) {
  if (int(s) == stencil_) return;
  stencil_ = int(s);
  changed();
  if (s == Stencil::Off) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  // Mark stores 1 only where the fragment also passes the depth test; the other mode reads the
  // marks and leaves them unchanged.
  if (s == Stencil::Mark) {
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else {
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
}

void GlState::colorWrite(bool on) {
  if (int(on) == colorWrite_) return;
  colorWrite_ = int(on);
  glColorMask(on, on, on, on);
  changed();
}

}  // namespace ra

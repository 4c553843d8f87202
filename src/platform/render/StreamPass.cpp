/*
 * Collects coloured vertices on the CPU and draws them with one program from one buffer. A list
 * runs from begin() through the append calls to flush(), which uploads the vertices and draws the
 * pieces in the order they were added. Vertices and pieces grow together: a piece is a range of
 * the vertex list, so whatever adds vertices must first book them through pieceFor().
 */
#include "platform/render/StreamPass.h"

#include "platform/render/Gl.h"

#include <algorithm>

#include "platform/render/Shaders.h"

namespace ra {

// Deleting GL objects needs the context to be current, so the pass must be destroyed before the
// context goes.
StreamPass::~StreamPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

Result<void> StreamPass::init() {
  // Built first so that a failure returns before any GL object exists.
  if (auto r = program_.build("stream", shaders::kStreamVertex, shaders::kStreamFragment); !r) return r;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
  // come before the attribute set-up below.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(shaders::kStreamPosition);
  glVertexAttribPointer(shaders::kStreamPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(shaders::kStreamColor);
  glVertexAttribPointer(shaders::kStreamColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(shaders::kStreamUv);
  glVertexAttribPointer(shaders::kStreamUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  return {};
}

void StreamPass::begin() {
  vertices_.clear();
  pieces_.clear();
}

// Must run before the vertices are appended, since a new piece starts at the current end of the
// list. Only the last piece is compared, which keeps the drawing order: states A, B, A give three
// pieces.
StreamPass::Piece& StreamPass::pieceFor(const State& s, int addCount) {
  if (pieces_.empty() || !(pieces_.back().state == s)) pieces_.push_back({s, int(vertices_.size()), 0});
  pieces_.back().count += addCount;
  return pieces_.back();
}

void StreamPass::quad(const State& s, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  pieceFor(s, 6);
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void StreamPass::segment(const State& s, const Vertex& a, const Vertex& b) {
  State ls = s;
  ls.lines = true;
  pieceFor(ls, 2);
  vertices_.insert(vertices_.end(), {a, b});
}

void StreamPass::ribbon(const State& s, const std::vector<Vector3>& points,
                        const std::vector<float>& halfWidths, const std::vector<Color>& colors,
                        Vector3 cameraPosition) {
  size_t n = points.size();
  if (n < 2) return;
  std::vector<Vector3> sides(n);
  for (size_t i = 0; i < n; ++i) {
    // The tangent spans both neighbours, clamped at the ends, so adjoining quads share one side
    // vector and meet without a gap.
    Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 toCamera = cameraPosition - points[i];
    Vector3 side = Vector3::cross(tangent, toCamera).normalized();
    // A segment pointing at the camera has no side; borrow the neighbour's.
    if (side.sqrLength() == 0 && i > 0) side = sides[i - 1].normalized();
    sides[i] = side * halfWidths[i];
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    Vertex a{points[i] - sides[i], colors[i], {0, 0}}, b{points[i] + sides[i], colors[i], {0, 1}};
    Vertex c{points[i + 1] + sides[i + 1], colors[i + 1], {1, 1}},
        d{points[i + 1] - sides[i + 1], colors[i + 1], {1, 0}};
    quad(s, a, b, c, d);
  }
}

void StreamPass::flush(GlState& gl, const Matrix4& viewProj) {
  if (vertices_.empty()) return;
  uploadStream(vbo_, capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
  gl.useProgram(program_.id());
  glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
  glUniform1i(program_.uniform("uAtlas"), 0);
  gl.bindVertexArray(vao_);
  gl.cull(Cull::Off);
  gl.stencil(GlState::Stencil::Off);
  int mode = -1;
  for (const Piece& p : pieces_) {
    gl.blend(p.state.blend);
    // Depth is tested but not written, so blended pieces do not hide what is drawn after them.
    gl.depth(p.state.depthTest, false);
    if (p.state.mode == Mode::Glyph) gl.bindTexture(0, p.state.texture);
    if (int(p.state.mode) != mode) {
      mode = int(p.state.mode);
      glUniform1i(program_.uniform("uMode"), mode);
    }
    glDrawArrays(p.state.lines ? GL_LINES : GL_TRIANGLES, p.first, p.count);
    gl.countDraw(p.state.lines ? 0 : p.count / 3);
  }
  // Emptied here too, so a second flush without new geometry draws nothing.
  vertices_.clear();
  pieces_.clear();
}

}  // namespace ra

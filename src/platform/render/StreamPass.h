// Geometry rebuilt every frame on the CPU and streamed in one buffer: line and trail ribbons,
// particle quads, world and canvas texts, UI images and debug lines. Consecutive pieces that share
// a state (mode, blend, depth, texture) become one draw.
#pragma once
#include <vector>

#include "platform/camera/Matrix4.h"
#include "platform/core/Color.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlState.h"

namespace ra {

class StreamPass {
 public:
  struct Vertex {
    Vector3 position;
    Color color;
    Vector2 uv;
  };
  /// How fragments are coloured: flat, soft round sprite, glyph coverage from the bound atlas.
  enum class Mode { Flat = 0, Soft = 1, Glyph = 2 };
  struct State {
    Mode mode = Mode::Flat;
    Blend blend = Blend::Alpha;
    bool depthTest = true;
    bool lines = false;  ///< GL_LINES instead of triangles
    unsigned texture = 0;
    bool operator==(const State&) const = default;
  };

  StreamPass() = default;
  ~StreamPass();
  StreamPass(const StreamPass&) = delete;
  StreamPass& operator=(const StreamPass&) = delete;

  Result<void> init();
  /// Starts a new list of pieces (world or screen; each list is drawn with one matrix).
  void begin();
  /// Appends a quad (corners in order round the quad); merges with the previous piece when the
  /// state matches.
  void quad(const State& s, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void segment(const State& s, const Vertex& a, const Vertex& b);
  /// A camera-facing ribbon through points with a half width and colour per point.
  void ribbon(const State& s, const std::vector<Vector3>& points, const std::vector<float>& halfWidths,
              const std::vector<Color>& colors, Vector3 cameraPosition);
  /// Draws what was appended since begin() with the matrix.
  void flush(GlState& gl, const Matrix4& viewProj);
  bool empty() const { return vertices_.empty(); }

 private:
  struct Piece {
    State state;
    int first = 0, count = 0;
  };
  Piece& pieceFor(const State& s, int addCount);

  std::vector<Vertex> vertices_;
  std::vector<Piece> pieces_;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
};

}  // namespace ra

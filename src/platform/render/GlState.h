// The few GL states the renderer switches, cached so that redundant switches are skipped and
// real ones are counted for the frame's statistics.
#pragma once
#include <cstddef>

#include "platform/render/RenderStats.h"

namespace ra {

/// Binds buffer as the array buffer and uploads bytes of data to its start. A buffer too small
/// grows to at least twice its capacity (kept in capacity), so a growing stream reallocates
/// rarely and a steady one never.
void uploadStream(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes);

enum class Blend { Off, Alpha, Additive };
enum class Cull { Off, Back, Front };

class GlState {
 public:
  explicit GlState(RenderStats& stats) : stats_(&stats) {}
  /// Forgets the cache: the next call of each setter reaches GL (at the start of a frame).
  void reset();
  void useProgram(unsigned program);
  void bindVertexArray(unsigned vao);
  void bindTexture(unsigned unit, unsigned texture);
  void blend(Blend b);
  void depth(bool test, bool write);
  void cull(Cull c);
  /// Stencil off, or: always write ref (mark), or: pass where the stencil differs from ref.
  enum class Stencil { Off, Mark, OutsideMark };
  void stencil(Stencil s);
  void colorWrite(bool on);
  /// Counts a draw of the given number of triangles.
  void countDraw(int triangles) {
    ++stats_->drawCalls;
    stats_->triangles += triangles;
  }

 private:
  void changed() { ++stats_->stateChanges; }
  RenderStats* stats_;
  unsigned program_ = ~0u, vao_ = ~0u, texture_[4] = {~0u, ~0u, ~0u, ~0u};
  int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1, stencil_ = -1, colorWrite_ = -1;
};

}  // namespace ra

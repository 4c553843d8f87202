// Per-frame counts of the GPU work submitted, for benchmarks and the debug view.
#pragma once

namespace ra {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  /// Program, vertex-array, texture, blend, depth and stencil changes.
  int stateChanges = 0;
  /// Of those, program switches and texture binds (the costliest for a driver).
  int programSwitches = 0;
  int textureBinds = 0;
  /// Mesh renderers drawn (after culling of disabled ones), outlines included once each.
  int meshRenderers = 0;
  int batches = 0;
  int particles = 0;
  int debugLines = 0;
};

}  // namespace ra

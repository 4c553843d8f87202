// Rope tubes: each extruded rope renderer's tube is rebuilt before drawing into the custom mesh
// of the mesh renderer on the same node, which gives the tube its material (so tinting the
// renderer's own material tints the rope) and its shading like any limb.
#pragma once

namespace ra {

class Engine;

/// Rebuilds every active rope tube; returns how many were built.
int updateRopeTubes(Engine& engine);

}  // namespace ra

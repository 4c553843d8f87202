// The data of a rope drawn as a tube: rings around the particles, each of the particle's radius
// times thicknessScale, turned along the rope without twisting. The renderer draws the mesh; this
// component only builds it (in world space) from the rope on the same node.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

struct RopeTubeVertex {
  Vector3 position;  ///< world space
  Vector3 normal;    ///< world space, unit
  Vector2 uv;        ///< u around the tube 0..1, v along it in world units
  Color color;
};

struct RopeTubeMesh {
  std::vector<RopeTubeVertex> vertices;
  /// Triangles, counter-clockwise seen from outside.
  std::vector<uint32_t> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

class RopeExtrudedRenderer : public Component {
 public:
  /// Multiplies every particle's radius for drawing (0 draws nothing visible).
  float thicknessScale = 1;
  /// Vertices per ring (>= 3).
  int sides = 8;

  /// Rebuilds the tube of the rope on this node into mesh (cleared first; empty without a rope).
  void buildMesh(RopeTubeMesh& mesh) const;
};

}  // namespace ra

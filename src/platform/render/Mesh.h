// Triangle meshes on the CPU: positions, normals and indices in the mesh's local space. The
// renderer uploads a mesh once per version; the primitives are built once and shared. Faces wind
// clockwise seen from outside, which is front-facing in the world's left-handed frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace ra {

/// The built-in shapes a mesh renderer can show, sized like unit props: a cube of side 1, a sphere
/// of diameter 1, a capsule and a cylinder 2 tall and 1 wide along y, a 10 x 10 plane facing +y,
/// and a 1 x 1 quad in the xy plane facing -z (toward the default camera).
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Custom };

/// Name of a primitive as data files spell it ("Cube", "Sphere", ...).
std::string_view primitiveName(PrimitiveMesh p);
std::optional<PrimitiveMesh> primitiveFromName(std::string_view name);

class Mesh {
 public:
  struct Vertex {
    Vector3 position;
    Vector3 normal;
    /// Normal averaged over every face meeting at this position: outlines extrude along it so a
    /// hard-edged mesh keeps a closed silhouette.
    Vector3 smoothNormal;
    Color color = Color::white();
  };

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  /// Bumped by the writer after changing vertices or indices, so the GPU copy is refreshed.
  void markChanged() { ++version_; }
  uint64_t version() const { return version_; }
  int triangleCount() const { return int(indices.size() / 3); }
  /// Fills smoothNormal from the normals of vertices sharing a position.
  void computeSmoothNormals();
  /// Local-space bounds (min, max); zero for an empty mesh.
  void bounds(Vector3& min, Vector3& max) const;

  /// Appends a triangle of three new vertices with a flat normal.
  void addTriangle(Vector3 a, Vector3 b, Vector3 c);

  /// Shared, immutable primitive of a kind (Custom has none).
  static std::shared_ptr<const Mesh> primitive(PrimitiveMesh kind);

 private:
  uint64_t version_ = 1;
};

}  // namespace ra

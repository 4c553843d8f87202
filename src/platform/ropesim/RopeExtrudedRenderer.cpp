/*
 * Builds a rope's tube mesh in two passes: one ring of vertices around each particle, then two
 * triangles for each side between neighbouring rings. Both passes rely on vertex k of ring i
 * sitting at index i * ring + k, so the vertex order must match the index arithmetic.
 */
#include "platform/ropesim/RopeExtrudedRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSolver.h"

namespace ra {
namespace {

Vector3 anyPerpendicular(Vector3 t) {
  // Expects a unit t. Within about 26 degrees of vertical the cross product with up gets too
  // short, so right takes over.
  Vector3 a = std::fabs(t.y) < 0.9f ? Vector3::up() : Vector3::right();
  return Vector3::cross(t, a).normalized();
}

}  // namespace

void RopeExtrudedRenderer::buildMesh(RopeTubeMesh& mesh) const {
  mesh.clear();
  const Rope* rope = hasNode() ? getComponent<Rope>() : nullptr;
  if (!rope || rope->particleCount() < 2) return;
  SolverFrame frame = rope->solver() ? rope->solver()->frame() : SolverFrame{};
  const RopeParticles& p = rope->particles();
  const int n = p.count();
  const int ring = std::max(3, sides);
  std::vector<Vector3> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[size_t(i)] = frame.toWorld(p.x[size_t(i)]);
  Vector3 normal;
  float along = 0;
  for (int i = 0; i < n; ++i) {
    // The tangent spans both neighbours; the clamped indices make it one-sided at the two ends.
    Vector3 ahead = pts[size_t(std::min(i + 1, n - 1))] - pts[size_t(std::max(i - 1, 0))];
    Vector3 t = ahead.normalized();
    if (t == Vector3{}) t = Vector3::up();
    // Parallel transport: carry the previous ring's normal onto the new tangent's plane.
    normal = i == 0 ? anyPerpendicular(t) : Vector3::projectOnPlane(normal, t).normalized();
    // A tangent parallel to the carried normal projects it to zero, so a fresh perpendicular
    // restarts the frame.
    if (normal == Vector3{}) normal = anyPerpendicular(t);
    Vector3 binormal = Vector3::cross(t, normal);
    if (i > 0) along += (pts[size_t(i)] - pts[size_t(i) - 1]).length();
    float r = p.radius[size_t(i)] * thicknessScale;
    for (int k = 0; k < ring; ++k) {
      float a = 2 * 3.14159265f * float(k) / float(ring);
      Vector3 dir = normal * std::cos(a) + binormal * std::sin(a);
      mesh.vertices.push_back(
          {pts[size_t(i)] + dir * r, dir, {float(k) / float(ring), along}, p.color[size_t(i)]});
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    for (int k = 0; k < ring; ++k) {
      // The modulo closes the ring: with ring 8, i 0 and k 7, a is 7, b 0, c 15 and d 8.
      uint32_t a = uint32_t(i * ring + k), b = uint32_t(i * ring + (k + 1) % ring);
      uint32_t c = a + uint32_t(ring), d = b + uint32_t(ring);
      mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
    }
  }
}

}  // namespace ra

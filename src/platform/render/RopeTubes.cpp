/*
 * Turns each active rope's tube into a mesh that the ordinary mesh renderer on the same node can
 * draw. updateRopeTubes() lets the rope build its tube into a scratch object, and toMesh() copies
 * that over and evens out the winding.
 */
#include "platform/render/RopeTubes.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"

namespace ra {

namespace {

void toMesh(const RopeTubeMesh& tube, Mesh& mesh) {
  mesh.vertices.clear();
  mesh.indices = tube.indices;
  // The tube's normal is passed twice, as the shading normal and as the smoothed one that outlines
  // use.
  for (const RopeTubeVertex& v : tube.vertices)
    mesh.vertices.push_back({v.position, v.normal, v.normal, v.color});
  // Our front faces wind the other way round from the tube's; a flip per triangle fixes that.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    // With a (0,0,0), b (0,1,0), c (1,0,0) and normal (0,0,1), the cross product is (0,0,-1) and
    // the dot product -1, so b and c swap.
    const auto& a = mesh.vertices[mesh.indices[i]].position;
    const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
    const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
    Vector3 n = mesh.vertices[mesh.indices[i]].normal;
    if (Vector3::dot(Vector3::cross(b - a, c - a), n) < 0)
      std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
  mesh.markChanged();
}

}  // namespace

int updateRopeTubes(Engine& engine) {
  int built = 0;
  RopeTubeMesh tube;
  for (RopeExtrudedRenderer* r : engine.findAll<RopeExtrudedRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    MeshRenderer* mr = r->getComponent<MeshRenderer>();
    if (!mr) {
      // Static, so the log gets one warning per run, not one per frame or per rope.
      static bool warned = false;
      if (!warned)
        Log::warning("rope tube on " + r->node().path() + " has no MeshRenderer for its material; not drawn");
      warned = true;
      continue;
    }
    mr->mesh = PrimitiveMesh::Custom;
    mr->meshInWorldSpace = true;
    // Made once and refilled in place on later calls.
    if (!mr->customMesh) mr->customMesh = std::make_shared<Mesh>();
    r->buildMesh(tube);
    toMesh(tube, *mr->customMesh);
    ++built;
  }
  return built;
}

}  // namespace ra

// A mesh drawn at its node's pose: a built-in primitive or a mesh of its own (rope tubes and other
// generated geometry), shaded by the renderer's material.
#pragma once
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace ra {

class MeshRenderer : public Renderer {
 public:
  /// The primitive drawn; Custom draws customMesh.
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  /// Generated geometry in the node's local space, used when mesh is Custom. The writer calls
  /// markChanged() after editing it. No copy is taken.
  std::shared_ptr<Mesh> customMesh;
  /// The custom mesh is already in world space (rope tubes): the node's pose is not applied.
  bool meshInWorldSpace = false;

  /// The mesh that is drawn, or null.
  std::shared_ptr<const Mesh> drawMesh() const {
    return mesh == PrimitiveMesh::Custom ? std::shared_ptr<const Mesh>(customMesh) : Mesh::primitive(mesh);
  }
};

/// A crisp outline around every mesh renderer on this node and below it, while enabled.
class OutlineRenderer : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// Width in screen pixels at the game's reference height of 960 pixels.
  float width = 5;
};

/// The scene's sun: light travels along the node's forward. Without one the render system uses
/// its default light.
class DirectionalLight : public Component {
 public:
  Color color{1, 0.97f, 0.92f, 1};
  float intensity = 1;
  /// 0 no shadows, 1 full shadows.
  float shadowStrength = 0.75f;
};

}  // namespace ra

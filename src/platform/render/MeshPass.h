// Draws the frame's mesh renderers: gathers them into batches of one mesh and one shader (every
// renderer of a batch is one instanced draw whatever its colour), renders the shadow map from the
// light, the opaque then the transparent batches, and the outlines.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/camera/Matrix4.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlState.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace ra {

class Engine;

/// What the passes share about the frame's view.
struct FrameView {
  Matrix4 viewProj;
  Vector3 cameraPosition;
  Vector3 cameraForward;
  /// The camera's viewport on the target in pixels (the letterboxed part a camera draws into).
  int x = 0, y = 0, width = 0, height = 0;
  Vector3 lightDirection;
  Color lightColor;
  float shadowStrength = 0;
};

/// Orthographic projection of the box [min, max] onto clip space (z: min to -1, max to +1).
Matrix4 orthographic(Vector3 min, Vector3 max);

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  Result<void> init();
  /// Collects the engine's enabled mesh renderers and outlines for this frame.
  void gather(Engine& engine, const FrameView& view);
  /// Renders the shadow map (binds and restores the target framebuffer itself).
  void shadows(GlState& gl, const FrameView& view, const RenderSettings& settings, unsigned targetFbo);
  void opaque(GlState& gl, const FrameView& view, const RenderSettings& settings);
  void transparent(GlState& gl, const FrameView& view, const RenderSettings& settings);
  void outlines(GlState& gl, const FrameView& view);
  int rendererCount() const { return int(items_.size()); }

 private:
  struct Instance {
    float model[16];
    float color[4];
    float params[4];
    float normal[9];  ///< columns of the inverse-transpose of the model's 3x3 part
  };
  struct Item {
    const Mesh* mesh;
    bool lit, transparent, castShadows;
    float depth;
    Instance instance;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    Vector3 min, max;
  };

  GpuMesh& upload(const std::shared_ptr<const Mesh>& mesh);
  void sweep();
  /// Draws items[begin, end) grouped into runs of one mesh: one instanced draw per run.
  void drawRuns(GlState& gl, const std::vector<Item>& items, bool depthOnly);
  void bindInstances(const std::vector<Instance>& data);
  /// Fits the light's orthographic view around the frame's shadow casters; false without any.
  bool fitLight(const FrameView& view, const RenderSettings& settings);
  void setLightUniforms(GlState& gl, const FrameView& view, const RenderSettings& settings);

  std::vector<Item> items_, transparentItems_, outlineItems_;
  std::vector<std::shared_ptr<const Mesh>> frameMeshes_;  // keeps custom meshes alive for the frame
  std::map<const Mesh*, GpuMesh> meshes_;
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GlProgram meshProgram_, depthProgram_, outlineProgram_;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  Matrix4 lightViewProj_;
  bool shadowsDrawn_ = false;
  std::vector<Instance> scratch_;
};

}  // namespace ra

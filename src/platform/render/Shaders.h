// GLSL 3.30 sources of the renderer's programs. Mesh programs read per-instance attributes (model
// matrix, colour, parameters) so that every renderer sharing a mesh and a shader is one draw.
#pragma once

namespace ra::shaders {

/// Vertex attribute slots shared by the mesh programs and the mesh buffers.
enum Slot {
  kPosition = 0,
  kNormal = 1,
  kSmoothNormal = 2,
  kColor = 3,
  kModel = 4,
  kInstanceColor = 8,
  kParams = 9,
  kNormalMatrix = 10
};
/// Slots of the streamed geometry (lines, particles, texts, UI).
enum StreamSlot { kStreamPosition = 0, kStreamColor = 1, kStreamUv = 2 };

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kStreamVertex;
extern const char* const kStreamFragment;

}  // namespace ra::shaders

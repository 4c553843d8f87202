// Fills the stream pass with the frame's world-space streamed geometry: lines, trails, particles
// and, when the debug view is on, debug lines.
#pragma once
#include "platform/core/Quaternion.h"
#include "platform/render/RenderStats.h"
#include "platform/render/StreamPass.h"

namespace ra {

class Engine;

struct StreamView {
  Vector3 cameraPosition;
  Quaternion cameraRotation;
};

void appendLines(Engine& engine, StreamPass& pass, const StreamView& view);
void appendTrails(Engine& engine, StreamPass& pass, const StreamView& view);
void appendParticles(Engine& engine, StreamPass& pass, const StreamView& view, RenderStats& stats);
void appendDebugLines(Engine& engine, StreamPass& pass, RenderStats& stats);

}  // namespace ra

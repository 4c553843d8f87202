/*
 * Overwrites the frozen axes of the camera's position as the pipeline runs, while key presses
 * change Lane and start a tween. The two sides meet in m_XPosition, so a lane change moves the
 * camera only while freezeX is on.
 */
#include "camera/Tesk_CameraLock.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/Tweens.h"

namespace ra {

void Tesk_CameraLock::PostPipelineStageCallback(VirtualCamera&, PipelineStage stage, CameraState& state,
                                                float) {
  if (stage != PipelineStage::Body && stage != PipelineStage::Finalize) return;
  Vector3 p = state.rawPosition;
  if (freezeX) p.x = m_XPosition;
  if (freezeY) p.y = m_YPosition;
  if (freezeZ) p.z = m_ZPosition;
  state.rawPosition = p;
}

void Tesk_CameraLock::onFrame() {
  const Input& in = engine().subsystem<InputSystem>().input();
  if (in.keyDown("a")) {
    --Lane;
    SetLane();
  }
  if (in.keyDown("d")) {
    ++Lane;
    SetLane();
  }
}

// The target is absolute, not a step from the current x: Lane -2 with LaneBasedPos 3 ends at -6,
// even if an earlier tween had not arrived.
void Tesk_CameraLock::SetLane() { tweenX(LaneBasedPos * float(Lane)); }

void Tesk_CameraLock::SetZero() { tweenX(0); }

void Tesk_CameraLock::tweenX(float end) {
  // Tied to this component: a lane tween must not write into a lock that has gone.
  engine().subsystem<Tweens>()
      .number([this] { return m_XPosition; }, [this](float v) { m_XPosition = v; }, end, Duration, this)
      .setEase(EaseType);
}

}  // namespace ra

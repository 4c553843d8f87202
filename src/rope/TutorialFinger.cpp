/*
 * Plays a looping hint over a target node until some Draggable is being dragged, then switches its
 * own node off. Each frame turns the elapsed time into a phase from 0 to 1, poseAt maps the phase
 * to a pose without changing any state, and show applies that pose on the canvas.
 */
#include "rope/TutorialFinger.h"

#include <algorithm>
#include <cmath>

#include "debug/CanvasPositionExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "rope/Draggable.h"

namespace ra {

namespace {
float smooth01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}
/// 0 before a, 1 after b, eased between.
float span(float phase, float a, float b) { return smooth01((phase - a) / (b - a)); }

// The loop's beats as parts of the loop: in, press, hold, swing, release, out.
constexpr float kIn = 0.22f, kPress = 0.32f, kHold = 0.42f, kSwing = 0.76f, kRelease = 0.84f;
constexpr float kPressedScale = 0.82f;
}  // namespace

TutorialFinger::Pose TutorialFinger::poseAt(float phase) const {
  Pose p;
  phase = std::clamp(phase, 0.0f, 1.0f);
  const float in = span(phase, 0, kIn);
  p.offset = Approach * (1 - in);
  p.alpha = std::min(span(phase, 0, 0.08f), 1 - span(phase, 0.9f, 1));
  // Shrinks during the press and grows back during the release: 1 at phase 0.22, 0.82 from 0.32 to
  // 0.76, 1 again at 0.84.
  p.scale = 1 - (1 - kPressedScale) * (span(phase, kIn, kPress) - span(phase, kSwing, kRelease));
  p.pressed = phase >= kIn && phase < kSwing;
  const float s = span(phase, kHold, kSwing);
  // An arc: up first, then across, as a swing of the arm goes.
  p.offset += Vector2{Swing.x * s, Swing.y * std::sin(s * 1.5707963f)};
  return p;
}

bool TutorialFinger::anyHeld() const {
  for (const Draggable* d : engine().findAll<Draggable>())
    if (d->isBeingDragged()) return true;
  return false;
}

void TutorialFinger::onFirstFrame() {
  startedAt_ = time().time;
  // The alphas must be stored before the first show, because the pose at phase 0 has alpha 0 and
  // would overwrite them.
  for (Graphic* g : node().getComponentsInChildren<Graphic>(true)) graphics_.emplace_back(g, g->alpha());
  show(poseAt(0));
}

void TutorialFinger::show(const Pose& pose) {
  UIRect* rect = getComponent<UIRect>();
  const Canvas* canvas = node().getComponentInParent<Canvas>();
  const Node* target = Target.get();
  if (!rect || !canvas || !target) return;
  const Vector3 at = CanvasPositionExtensions::WorldToCanvasPosition(*canvas, target->position() + TargetOffset);
  rect->setAnchoredPosition(at.xy() + pose.offset);
  node().setLocalScale({pose.scale, pose.scale, 1});
  for (auto& [g, alpha] : graphics_)
    if (g) g->setAlpha(alpha * pose.alpha);
  if (Node* ring = PressRing.get()) ring->setActive(pose.pressed);
}

void TutorialFinger::onFrame() {
  if (finished_) return;
  if (anyHeld()) {
    finished_ = true;
    node().setActive(false);
    return;
  }
  // The floor keeps the division below away from zero. With a loop of 2 s, 5 s after the start
  // gives 1 / 2, so phase 0.5.
  const float loop = std::max(LoopSeconds, 0.1f);
  show(poseAt(float(std::fmod(time().time - startedAt_, double(loop)) / loop)));
}

}  // namespace ra

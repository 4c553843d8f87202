/*
 * Turns a pointer drag into a pull away from a fixed canvas point. Each frame the mouse or first
 * touch is reduced to a phase; a move is projected onto the ground plane and back into canvas
 * space, and once its distance passes MinPull the pull stays valid until release or disabling. The
 * knobs are then placed on the canvas, and the line, rings and 3D objects take their positions and
 * sizes from them.
 */
#include "toolkit/Tesk_PullControls.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasConversions.h"
#include "platform/ui/UIRect.h"

namespace ra {

const Plane Tesk_PullControls::XZPlane(Vector3{0, 1, 0}, 0.0f);

namespace {
void setActive(UIRect* rect, bool on) {
  if (rect) rect->node().setActive(on);
}

// Vectors count as equal below a squared difference of (0.00001)^2.
bool same(Vector3 a, Vector3 b) { return (a - b).sqrLength() < 0.00001f * 0.00001f; }

float clamp01f(float f) { return std::clamp(f, 0.0f, 1.0f); }
}  // namespace

void Tesk_PullControls::onCreate() {
  MainCamera = Camera::main(engine());
  ConnectLR = node().getComponentInChildren<LineRenderer>(true);
  if (LineRenderer* lr = ConnectLR.get()) lr->widthMultiplier = 1;
  CanvasRect = Ref<UIRect>(Canvas::of(node()));
  // The rest position is read once and stays the origin of every pull, so shaking the knob later
  // does not shift the point distances are measured from.
  if (UIRect* from = FromKnobImgRect.get()) FromAnchoredPos = from->anchoredPosition();
  // Comes after the lookup of ConnectLR, since it also switches that line off.
  ShowAllCtrls(false);
}

void Tesk_PullControls::onFrame() {
  if (ArePullCtrlsEnabled) ProcessInput();
}

// Disabling ends a running pull here because ProcessInput no longer runs and would miss the
// release.
void Tesk_PullControls::EnablePullCtrls(bool enabled) {
  ArePullCtrlsEnabled = enabled;
  if (enabled) return;
  ShowAllCtrls(false);
  IsValidPull = false;
}

void Tesk_PullControls::ProcessInput() {
  const Input& in = engine().subsystem<InputSystem>().input();
  Vector3 mouse{in.pointerPosition(), 0};
  if (engine().subsystem<Device>().platform() == RuntimePlatform::LinuxDesktop) {
    // A held button counts as a move in every frame, even when the mouse is still.
    if (in.pointerDown())
      ProcessTouchInput(TouchPhase::Began, mouse);
    else if (in.pointerHeld())
      ProcessTouchInput(TouchPhase::Moved, mouse);
    else if (in.pointerUp())
      ProcessTouchInput(TouchPhase::Ended, mouse);
  } else if (in.touchCount() > 0) {
    Touch t = in.touch(0);
    ProcessTouchInput(t.phase, {t.position, 0});
  }
  // Runs without any touch too, since the pointer's shrinking and return to the centre play out
  // after the release.
  Handle3DPointerVisuals();
}

// Relies on the order of the phase values: those below Ended show the knobs, the others hide them.
// Began does no more than that; a pull can start only from Moved. CurPullDir keeps its last value
// after the end.
void Tesk_PullControls::ProcessTouchInput(int phase, Vector3 touchPos) {
  ShowKnobVisuals(phase < TouchPhase::Ended);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    IsValidPull = false;
    if (LineRenderer* lr = ConnectLR.get()) lr->node().setActive(false);
    setActive(RingsRect.get(), false);
    return;
  }
  if (phase == TouchPhase::Moved) processMove(touchPos);
}

void Tesk_PullControls::processMove(Vector3 touchPos) {
  Camera* cam = MainCamera.get();
  UIRect* canvas = CanvasRect.get();
  if (!cam || !canvas) return;
  float enter = 0;
  Ray ray = cam->screenPointToRay(touchPos.xy());
  // A ray that misses the ground, such as one aimed above the horizon, skips the update and leaves
  // the pull as it was.
  if (!XZPlane.raycast(ray, enter)) return;
  Vector3 screen = cam->worldToScreenPoint(ray.getPoint(enter));
  Vector2 local;
  if (!screenPointToLocalPointInRectangle(*canvas, screen.xy(), local)) return;
  Vector2 d = local - FromAnchoredPos;
  float dist = d.length();
  // MinPull is a threshold for starting only. With MinPull 50 and MaxPull 200, a pull starts
  // beyond 50; drawing back to 30 keeps it valid with k held at 50, and dragging out to 500 gives
  // 200.
  if (!IsValidPull && dist > MinPull) {
    IsValidPull = true;
    if (LineRenderer* lr = ConnectLR.get()) lr->node().setActive(true);
    setActive(RingsRect.get(), true);
  }
  if (!IsValidPull) return;
  float k = std::clamp(dist, MinPull, MaxPull);
  Vector2 base = FromAnchoredPos;
  // At full pull the base jitters. It starts from FromAnchoredPos in every update, so the offsets
  // do not add up, and both knobs share it, so the shake leaves their distance and direction
  // alone.
  if (dist >= MaxPull) {
    base.x += Random::range(-ShakeIntensity, ShakeIntensity);
    base.y += Random::range(-ShakeIntensity, ShakeIntensity);
  }
  // Close to the centre the previous direction is kept, which also avoids dividing by zero.
  if (dist > 1) CurPullDir = d / dist;
  // The line and rings show the knobs of the previous update: they are read before the move.
  UpdateLineRendererNRings();
  if (UIRect* r = RingsRect.get()) r->setAnchoredPosition(base);
  if (UIRect* r = FromKnobImgRect.get()) r->setAnchoredPosition(base);
  if (UIRect* r = ToKnobImgRect.get()) r->setAnchoredPosition(base + CurPullDir * k);
  Handle3DPointerPlacement();
}

void Tesk_PullControls::UpdateLineRendererNRings() {
  UIRect* from = FromKnobImgRect.get();
  UIRect* to = ToKnobImgRect.get();
  if (!from || !to) return;
  Vector3 a = from->anchoredPosition3D(), b = to->anchoredPosition3D();
  float len = (b - a).length();
  Vector3 dir = len <= 0.00001f ? Vector3{} : (b - a) / len;
  // Nearest integer, ties to the even neighbour (the default rounding mode).
  int n = int(std::nearbyint(len / LineDist));
  if (LineRenderer* lr = ConnectLR.get()) {
    if (n <= 0) {
      // Shorter than half a spacing: one point at the from-knob (the spacing len / n is undefined).
      lr->setPositions({a});
    } else {
      // n segments need n + 1 points. A length of 100 with LineDist 30 rounds to n = 3: four
      // points 33.3 apart, the last one on the to-knob.
      std::vector<Vector3> points(size_t(n) + 1);
      for (int i = 0; i <= n; ++i) points[size_t(i)] = a + (dir * float(i)) * (len / float(n));
      lr->setPositionCount(n + 1);
      lr->setPositions(std::move(points));
    }
  }
  // t is the pull's position between MinPull and MaxPull, and the line thins from 0.6 to 0.1 along
  // it. With limits 50 and 200, a length of 125 gives t = 0.5 and w = 0.35.
  float t = (len - MinPull) / (MaxPull - MinPull);
  float w = t >= 0 ? 0.6f - 0.5f * std::min(t, 1.0f) : 0.6f;
  if (LineRenderer* lr = ConnectLR.get()) {
    Curve curve;
    const auto& keys = lr->widthCurve.keys();
    // Only the second key takes the new width; the others keep their time and value.
    for (size_t i = 0; i < keys.size(); ++i) curve.addKey(keys[i].time, i == 1 ? w : keys[i].value);
    lr->widthCurve = curve;
  }
  if (UIRect* r = RingsRect.get()) r->node().setLocalScale({t, t, t});
}

// On false, out is left untouched, so callers must test the result before using the point.
bool Tesk_PullControls::knobWorldPoint(const UIRect& knob, Vector3& out) const {
  Canvas* canvas = Canvas::of(knob.node());
  if (canvas && canvas->renderMode == Canvas::RenderMode::World) {
    out = knob.node().position();
    return true;
  }
  // A screen canvas's world space is screen pixels: the knob stands where its point meets the ground.
  Camera* cam = MainCamera.get();
  if (!cam) return false;
  Ray ray = cam->screenPointToRay(knob.node().position().xy());
  float enter = 0;
  if (!XZPlane.raycast(ray, enter)) return false;
  out = ray.getPoint(enter);
  return true;
}

void Tesk_PullControls::Handle3DPointerPlacement() {
  Node* fromObj = FromPosObject.get();
  Node* pointer = PointerObject.get();
  Vector3 p;
  if (fromObj && FromKnobImgRect && knobWorldPoint(*FromKnobImgRect, p)) fromObj->setPosition(p);
  if (pointer && ToKnobImgRect && knobWorldPoint(*ToKnobImgRect, p)) pointer->setPosition(p);
  if (!pointer || !fromObj) return;
  Vector3 f = fromObj->position();
  // Aiming at the pointer's own height keeps it level: it turns towards the from-object without
  // tilting.
  pointer->lookAt({f.x, pointer->position().y, f.z});
  // A multiplier of 1 puts the mirrored object on the from-object, 2 equally far beyond it:
  // pointer at x = 3 and from-object at x = 1 give x = -1.
  if (MirrorPosition)
    if (Node* mirrored = MirroredObject.get())
      mirrored->setPosition(pointer->position() + (f - pointer->position()) * MirrorDistanceMultiplier);
}

void Tesk_PullControls::Handle3DPointerVisuals() {
  Node* pointer = PointerObject.get();
  if (!pointer) return;
  float dt = time().deltaTime;
  Vector3 scale = pointer->localScale();
  if (IsValidPull) {
    // Grows back twice as fast as it shrinks.
    if (ScaleDown && !same(scale, Vector3::one()))
      pointer->setLocalScale(scale + (Vector3::one() - scale) * clamp01f(2 * ScaleDownSpeed * dt));
    return;
  }
  if (Node* fromObj = FromPosObject.get()) {
    Vector3 to = fromObj->position(), at = pointer->position();
    // Covers a share of the remaining gap, a tenth at dt = 0.02. The clamp stops frames longer
    // than 0.2 seconds from overshooting, and the 0.01 threshold ends the approach.
    if (ReturnToCenter && (to - at).length() > 0.01f) pointer->setPosition(at + (to - at) * clamp01f(5 * dt));
  }
  if (ScaleDown && !same(scale, Vector3{})) pointer->setLocalScale(scale - scale * clamp01f(ScaleDownSpeed * dt));
}

void Tesk_PullControls::ShowAllCtrls(bool show) {
  ShowKnobVisuals(show);
  if (LineRenderer* lr = ConnectLR.get()) lr->node().setActive(show);
  setActive(RingsRect.get(), show);
}

void Tesk_PullControls::ShowKnobVisuals(bool show) {
  setActive(FromKnobImgRect.get(), show);
  setActive(ToKnobImgRect.get(), show);
}

}  // namespace ra

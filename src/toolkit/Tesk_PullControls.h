// Slingshot-style pull input on a canvas. A drag away from the fixed from-knob is measured in
// canvas units, kept between MinPull and MaxPull, and shown with both knobs, an evenly spaced line
// between them whose middle thins as the pull grows, and rings that grow with it; at full pull the
// visuals shake. 3D objects follow the knobs. Games read HasValidPull and GetCurPullDir.
//
// Mouse in the window (desktop), touch phases on touch screens. The touch is taken where its ray
// meets the ground plane XZPlane, so a finger above the horizon changes nothing.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Camera;
class LineRenderer;
class UIRect;

class Tesk_PullControls : public Component {
 public:
  // UI Object References
  Ref<UIRect> RingsRect;
  Ref<UIRect> FromKnobImgRect;
  Ref<UIRect> ToKnobImgRect;
  /// The first line renderer on this node or below; found at creation.
  Ref<LineRenderer> ConnectLR;
  Ref<Camera> MainCamera;
  /// The nearest canvas on this node or above; found at creation.
  Ref<UIRect> CanvasRect;
  // WorldSpace References
  Ref<Node> PointerObject;
  Ref<Node> FromPosObject;
  Ref<Node> MirroredObject;
  // Settings (canvas units)
  bool IsValidPull = false;
  float MinPull = 0.5f;
  float MaxPull = 3;
  float LineDist = 0.1f;
  float ShakeIntensity = 0.01f;
  // Additional Settings
  bool MirrorPosition = false;
  float MirrorDistanceMultiplier = 2;
  bool ReturnToCenter = false;
  bool ScaleDown = false;
  /// Per second.
  float ScaleDownSpeed = 10;

  /// The from-knob's anchored position at creation: the origin of every pull.
  Vector2 FromAnchoredPos;
  /// Unit direction of the latest pull longer than 1 canvas unit; zero before any.
  Vector2 CurPullDir;
  bool ArePullCtrlsEnabled = true;
  /// The ground plane through the origin, normal +y.
  static const Plane XZPlane;

  /// Disabling also hides everything and ends the pull; enabling shows nothing by itself.
  void EnablePullCtrls(bool enabled);
  bool HasValidPull() const { return IsValidPull; }
  Vector2 GetCurPullDir() const { return CurPullDir; }

  void ProcessInput();
  /// The pull logic for one touch phase (TouchPhase) at a screen position in pixels.
  void ProcessTouchInput(int phase, Vector3 touchPos);
  void Handle3DPointerVisuals();
  void Handle3DPointerPlacement();
  /// Rebuilds the line from the knobs' current positions and scales the rings.
  void UpdateLineRendererNRings();
  void ShowAllCtrls(bool show);
  void ShowKnobVisuals(bool show);

  void onCreate() override;
  void onFrame() override;

 private:
  void processMove(Vector3 touchPos);
  /// Where a knob stands in the 3D world: a world canvas's own point, else the ground point under
  /// the knob's screen position. False when that ray misses the ground.
  bool knobWorldPoint(const UIRect& knob, Vector3& out) const;
};

}  // namespace ra

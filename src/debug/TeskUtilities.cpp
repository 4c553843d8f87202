#include "debug/TeskUtilities.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasConversions.h"
#include "platform/ui/UISystem.h"

namespace ra {

Ref<Camera> TeskUtilities::_camera;
std::map<float, WaitSeconds> TeskUtilities::WaitDict;
PointerEventData TeskUtilities::_eventDataCurrentPosition;
std::vector<RaycastResult> TeskUtilities::_results;

Camera* TeskUtilities::MainCamera() {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  // A camera of an engine that is no longer the current one counts as gone too (tests and tools
  // run engines one after another in one process).
  Camera* cached = _camera.get();
  if (!cached || &cached->engine() != engine) _camera = Camera::main(*engine);
  return _camera.get();
}

const WaitSeconds& TeskUtilities::GetWaitTime(float time) {
  // A NaN key would break the map's ordering; it is a caller's bug, not outside input.
  assert(!std::isnan(time) && "GetWaitTime needs a number of seconds");
  auto it = WaitDict.find(time);
  if (it == WaitDict.end()) it = WaitDict.emplace(time, WaitSeconds{time}).first;
  return it->second;
}

bool TeskUtilities::isOverUi() {
  Engine* engine = Engine::current();
  _results = {};
  if (!engine) return false;
  UISystem& ui = engine->subsystem<UISystem>();
  _eventDataCurrentPosition = ui.pointerEvent(engine->subsystem<InputSystem>().input().pointerPosition());
  ui.raycastAll(_eventDataCurrentPosition, _results);
  return !_results.empty();
}

Vector2 TeskUtilities::GetWorldPositionOfCanvasElement(const UIRect& element) {
  return worldPositionOfCanvasElement(element);
}

void TeskUtilities::DeleteChildren(Node& trans) {
  // Player builds defer destruction to the end of the frame, so the walk over the children is
  // never changed under it.
  for (int i = 0; i < trans.childCount(); ++i) trans.child(i)->destroy();
}

Vector3 TeskUtilities::MouseWorldPos() {
  Camera* cam = MainCamera();
  if (!cam) return {};
  Vector2 p = cam->engine().subsystem<InputSystem>().input().pointerPosition();
  float depth = -cam->node().position().z;
  return cam->screenToWorldPoint({p.x, p.y, depth});
}

Vector3 TeskUtilities::RandBetween2Vectors(Vector3 min, Vector3 max) {
  float x = Random::range(min.x, max.x);
  float y = Random::range(min.y, max.y);
  float z = Random::range(min.z, max.z);
  return {x, y, z};
}

Vector3 TeskUtilities::RandBetween2Vectors(Vector3 max) { return RandBetween2Vectors(-max, max); }

Vector3 TeskUtilities::RandomCircle(Vector3 center, float radius) {
  float a = Random::value() * 360.0f * kDeg2Rad;
  return {center.x + std::sin(a) * radius, center.y, center.z + std::cos(a) * radius};
}

Quaternion TeskUtilities::LookTowardsObject(const Node& current, const Node& other, bool OnlyY) {
  Quaternion look = Quaternion::lookRotation(other.position() - current.position(), Vector3::up());
  if (!OnlyY) return look;
  Vector3 own = current.rotation().eulerAngles();
  return Quaternion::euler(own.x, look.eulerAngles().y, own.z);
}

Quaternion TeskUtilities::LookTowardsObject(Vector3 current, Vector3 other, bool OnlyY) {
  Quaternion look = Quaternion::lookRotation(other - current, Vector3::up());
  if (!OnlyY) return look;
  return Quaternion::euler(0, look.eulerAngles().y, 0);
}

bool TeskUtilities::CheckChance(float num) { return Random::value() * 100.0f <= num; }

namespace {
// The boundary counts as equal, also when float rounding lands a hair beyond it: 0.1f squared
// rounds above 0.01f, yet a point 0.1 away is meant to be equal with the default range.
float withBoundary(float range) {
  return range + std::fabs(range) * 4 * std::numeric_limits<float>::epsilon();
}
}  // namespace

bool TeskUtilities::ApproximatelyEqual(Vector3 currentVector, Vector3 otherVector, float ErrorRange) {
  return (currentVector - otherVector).sqrLength() <= withBoundary(ErrorRange);
}

bool TeskUtilities::ApproximatelyEqual(float float1, float float2, float ErrorRange) {
  return std::fabs(float1 - float2) <= withBoundary(ErrorRange);
}

}  // namespace ra

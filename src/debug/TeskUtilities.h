// The toolkit's small shared services: the cached main camera, cached wait steps for sequences,
// the pointer-over-UI test, random vectors, look rotations, tolerant comparisons, shuffling and
// child deletion. Static only; the caches fill lazily and live as long as the process.
#pragma once
#include <map>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"
#include "platform/ui/PointerEventData.h"

namespace ra {

class Camera;
class Node;
class UIRect;

class TeskUtilities {
 public:
  TeskUtilities() = delete;

  /// The main camera of the current engine, fetched again only when the cached one is gone.
  static Camera* MainCamera();
  /// A wait of `time` seconds of scaled game time, one per exact float value, shared by every
  /// sequence that awaits it. The reference stays valid for the life of the process.
  static const WaitSeconds& GetWaitTime(float time);
  /// Number of distinct wait steps created so far.
  static size_t waitCacheSize() { return WaitDict.size(); }
  /// True when the UI event system hits something under the pointer.
  static bool isOverUi();
  /// World x and y of a canvas element (the point on its own plane under its screen position).
  static Vector2 GetWorldPositionOfCanvasElement(const UIRect& element);
  /// Destroys every child node of trans at the end of the frame; trans itself stays.
  static void DeleteChildren(Node& trans);
  /// World point under the pointer on the plane as far in front of the main camera as the camera
  /// is behind z = 0; zero when there is no main camera.
  static Vector3 MouseWorldPos();
  /// Each component uniform between the matching components of min and max, both inclusive;
  /// drawn x, then y, then z.
  static Vector3 RandBetween2Vectors(Vector3 min, Vector3 max);
  /// Each component uniform between -max and +max of that component.
  static Vector3 RandBetween2Vectors(Vector3 max);
  /// A point on the horizontal circle of radius (world units) around center, at center's y.
  static Vector3 RandomCircle(Vector3 center, float radius);
  /// Rotation turning forward from current toward other; with OnlyY it turns about the vertical
  /// only and keeps current's own x and z angles.
  static Quaternion LookTowardsObject(const Node& current, const Node& other, bool OnlyY);
  /// The same from positions; with OnlyY only the y angle of the look is kept.
  static Quaternion LookTowardsObject(Vector3 current, Vector3 other, bool OnlyY);
  /// A roll in [0, 100] at or below num (a percentage) succeeds.
  static bool CheckChance(float num);
  /// True when the SQUARED distance between the vectors is at most ErrorRange.
  static bool ApproximatelyEqual(Vector3 currentVector, Vector3 otherVector, float ErrorRange = 0.01f);
  /// True when |float1 - float2| is at most ErrorRange.
  static bool ApproximatelyEqual(float float1, float float2, float ErrorRange = 0.01f);

  /// Forward Fisher-Yates in place; lists of fewer than two elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& inputList) {
    int count = int(inputList.size());
    for (int i = 0; i + 1 < count; ++i) {
      int j = Random::range(i, count);
      std::swap(inputList[size_t(i)], inputList[size_t(j)]);
    }
  }

  /// The probe and hits of the last isOverUi query.
  static const PointerEventData& lastPointerEvent() { return _eventDataCurrentPosition; }
  static const std::vector<RaycastResult>& lastResults() { return _results; }

 private:
  static Ref<Camera> _camera;
  static std::map<float, WaitSeconds> WaitDict;
  static PointerEventData _eventDataCurrentPosition;
  static std::vector<RaycastResult> _results;
};

}  // namespace ra

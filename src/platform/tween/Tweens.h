// The tween manager: owns every running tween and advances them once per frame after the
// per-frame calls, in scaled time unless a tween asks for unscaled time. Creation returns the
// tween for chaining options; keep a TweenHandle, not the reference, beyond that statement:
//
//   tweens.moveLocal(node, {0, 120, 0}, 1).setRelative().setEase(Ease::OutBack).onComplete(fn);
//   TweenHandle h = tweens.punchScale(node, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 0.6f);
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/SlotChunks.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector.h"
#include "platform/tween/Tween.h"

namespace ra {

class Engine;
class Node;
class Graphic;
class UIRect;

enum class PathType {
  Linear = 0,      ///< straight segments between waypoints
  CatmullRom = 1,  ///< a smooth curve through every waypoint
};

/// How a path tween moves its node. The path starts at the node's position when it starts.
struct PathOptions {
  PathType pathType = PathType::Linear;
  /// Waypoints are local positions (relative to the parent) instead of world positions.
  bool local = false;
  /// The path returns to its start.
  bool closed = false;
  /// The node's forward follows the path's direction.
  bool orientToPath = false;
};

class Tweens final : public Subsystem {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  int order() const override { return serviceOrder(ServiceSlot::AdvanceTweens); }

  // ---- Nodes ----
  /// World position to end (world units).
  Tween& move(Node& node, Vector3 end, float duration);
  /// Local position to end (parent space).
  Tween& moveLocal(Node& node, Vector3 end, float duration);
  /// Anchored position of a UI rectangle to end (canvas units).
  Tween& moveAnchored(UIRect& rect, Vector2 end, float duration);
  /// Local scale to end.
  Tween& scale(Node& node, Vector3 end, float duration);
  /// World rotation to the Euler angles end (degrees), the shortest way round.
  Tween& rotate(Node& node, Vector3 endEuler, float duration);
  /// Local rotation to the Euler angles end (degrees), the shortest way round.
  Tween& rotateLocal(Node& node, Vector3 endEuler, float duration);
  /// Shakes the local scale out by punch and back, vibrato oscillations per second, elasticity
  /// 0..1 how far it swings past the start; ends exactly where it started.
  Tween& punchScale(Node& node, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  /// The same punch on the local position.
  Tween& punchPosition(Node& node, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  /// Moves along waypoints after the start position.
  Tween& path(Node& node, std::vector<Vector3> waypoints, float duration, PathOptions options = {});

  // ---- Graphics ----
  /// Alpha of an image or text to end.
  Tween& fade(Graphic& graphic, float endAlpha, float duration);
  /// Colour (alpha included) of an image or text to end.
  Tween& color(Graphic& graphic, Color end, float duration);

  // ---- Values ----
  /// A float through a getter and setter; with a target the tween ends when the target dies.
  Tween& number(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                const Object* target = nullptr);
  Tween& vector(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                const Object* target = nullptr);

  // ---- Control ----
  /// Kills every tween driving target (a node, a UI element or a component given as target);
  /// returns how many. Completing first writes their end values and fires their callbacks.
  int kill(const Object& target, bool complete = false);
  /// Kills every tween.
  int killAll(bool complete = false);
  /// Tweens of target (alive ones only).
  std::vector<TweenHandle> tweensOf(const Object& target) const;
  /// Number of live tweens.
  int count() const;
  /// A handle to a tween created by this manager.
  TweenHandle handle(const Tween& tween) const;

  /// Advances every tween: scaled ones by scaledDt, unscaled ones by unscaledDt (seconds).
  void update(float scaledDt, float unscaledDt);
  void afterOnFrame() override;

  /// Takes ownership of a tween built elsewhere (the designer components' custom kinds).
  Tween& add(std::shared_ptr<Tween> tween);

 private:
  friend class Tween;
  PoseStore& poses();
  void releaseState(TweenState* state) { statePool_.give(state); }
  void prefetchAhead(size_t i, size_t n) const;
  template <class Pick>
  int killWhere(bool complete, Pick pick);

  Engine& engine_;
  SlotChunks<TweenState> statePool_;  // before the tweens, whose states it holds
  // The running tweens in creation order, and beside each its state, which is all that the walk
  // reads for the node kinds.
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<TweenState*> states_;
  std::vector<std::shared_ptr<Tween>> added_;  // created during update; joins after it
  std::vector<uint8_t> ended_;                 // per update: which of the walked tweens ended
  bool updating_ = false;
};

}  // namespace ra

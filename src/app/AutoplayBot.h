// The built-in player: looks at the scene to choose what to do, then acts only through the input
// layer, exactly as a finger would. It presses on a living enemy; when the arm's tip cannot get
// there straight (a platform or wall in the way, or the line from the shoulder blocked) it leads
// the tip round by a waypoint first. It waits until the arm holds the enemy, lifts it and slams it
// down onto the ground or onto another enemy, and presses the next-level button when it shows. A
// catch that does not hold in time is let go and another enemy is tried. Gunmen able to shoot are
// taken first; a lost level is played again from its retry button.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/InputSource.h"

namespace ra {

class EnemyBrain;
class Engine;
class Node;
class RopeHandLogic;

class AutoplayBot : public InputSource {
 public:
  explicit AutoplayBot(Engine& engine) : engine_(engine) {}
  void pump(Input& input, double now) override;
  /// Levels whose next-level button the bot has pressed.
  int levelsAdvanced() const { return levelsAdvanced_; }
  /// True once the completed panel of the scene with this build index has shown.
  bool hasCleared(int buildIndex) const { return cleared_.count(buildIndex) > 0; }
  /// Catches that timed out and were let go.
  int retries() const { return retries_; }
  /// Presses with a release (a swing and slam, or a catch let go) made in the scene with this
  /// build index, over all its visits.
  int attempts(int buildIndex) const;
  /// Failed panels seen.
  int losses() const { return losses_; }
  /// Seconds from the bot's first frame in the scene with this build index to its completed panel,
  /// for the first time that scene was cleared; empty while it has not been.
  std::optional<double> clearTime(int buildIndex) const;
  /// The living enemies of the scenes now, each by its node's path and world position, e.g.
  /// "2 living enemies: Level/Enemy at (1.20, 3.40, 0.00), Level/Enemy (1) at (...)".
  std::string livingEnemies() const;

 private:
  enum class Phase { Wait, Route, Reach, Lift, Slam, NextLevel };
  void choose(Input& input, double now);
  void route(Input& input, double now);
  void reach(Input& input, double now);
  void lift(Input& input, double now);
  void slam(Input& input, double now);
  void giveUp(Input& input, double now);
  void release(Input& input, Vector2 at, double now, double pause);

  EnemyBrain* pickEnemy() const;
  RopeHandLogic* arm() const;
  /// The world point the bot slams the held enemy onto: another enemy close by on the same floor,
  /// else the floor under the catch.
  Vector3 slamPoint(const EnemyBrain& held) const;
  /// The path to lead the tip by to the target's grab point; false when no path is found.
  bool planRoute(const RopeHandLogic& rhl, const EnemyBrain& target, std::vector<Vector3>& out) const;
  /// Where the finger leads the tip along the path now: the farthest point of it the tip can go
  /// to straight.
  Vector3 leadPoint(const RopeHandLogic& rhl, const EnemyBrain& target);
  /// A point above `target` whose line from the shoulder is clear of the arm's blocking layers.
  bool clearPointAbove(Vector3 target, Vector3& out) const;
  /// The tip can go straight from where it is to the target's grab point.
  bool tipSees(const RopeHandLogic& rhl, const EnemyBrain& target) const;
  bool lineBlocked(Vector3 from, Vector3 to) const;
  /// Height of the floor under a point (the first non-enemy surface below it).
  float floorBelow(Vector3 p) const;
  /// The arm's tip rests at the hand: no retraction is running.
  bool tipParked(const RopeHandLogic& rhl) const;
  bool screenPoint(Vector3 world, Vector2& out) const;
  bool nextLevelButton(Vector2& out) const;
  bool retryButton(Vector2& out) const;
  Vector3 grabPoint(const Node& enemy) const;

  Engine& engine_;
  Phase phase_ = Phase::Wait;
  double phaseStart_ = 0;
  double waitUntil_ = 0.5;
  double releasedAt_ = -100;
  Ref<EnemyBrain> target_;
  Vector3 liftFrom_, liftTo_, slamTo_;
  std::vector<Vector3> path_;
  size_t pathAt_ = 0;
  Vector3 detourPoint_;
  bool planned_ = false;
  bool detourFound_ = false;
  Vector2 finger_;
  int attempt_ = 0;
  int retries_ = 0;
  int levelsAdvanced_ = 0;
  std::set<int> cleared_;
  std::map<int, double> clearTimes_;
  std::map<int, int> attempts_;
  int losses_ = 0;
  int failedSeen_ = -1;
  int sceneIndex_ = -1;
  double sceneEnteredAt_ = 0;
};

}  // namespace ra

// The built-in player: looks at the scene to choose what to do, then acts only through the input
// layer, exactly as a finger would. It starts each level, catches a living enemy, swings it in a
// fast arc and lets go so the enemy lands hard, and presses the next-level button when it shows.
#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/InputSource.h"

namespace ra {

class Engine;
class Node;

class AutoplayBot : public InputSource {
 public:
  explicit AutoplayBot(Engine& engine) : engine_(engine) {}
  void pump(Input& input, double now) override;
  /// Levels whose next-level button the bot has pressed.
  int levelsAdvanced() const { return levelsAdvanced_; }

 private:
  enum class Phase { Wait, Reach, Swing, Recover, NextLevel };
  void choose(Input& input, double now);
  void reach(Input& input, double now);
  void swing(Input& input, double now);
  Node* pickEnemy() const;
  bool screenPoint(Vector3 world, Vector2& out) const;
  bool nextLevelButton(Vector2& out) const;

  Engine& engine_;
  Phase phase_ = Phase::Wait;
  double phaseStart_ = 0;
  double waitUntil_ = 0.5;
  Ref<Node> target_;
  Vector2 grabAt_, swingFrom_;
  int attempt_ = 0;
  int levelsAdvanced_ = 0;
};

}  // namespace ra

// The one writer of the game's time scale while something holds it: a hit-stop of a few frames, a
// stretch of slow motion, the pause. The slowest hold wins (the pause's 0 over a hit-stop over slow
// motion); once none holds, the scale returns to the value it had before the first hold took it, so
// the slow-motion switch's own setting survives. Holds count frames and unscaled seconds (slowed
// time cannot stretch its own end) and are frozen while paused; a scene load ends them all. It sits
// on the surviving game manager's node; a copy brought by a later scene stays out of the way.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace ra {

class GameSpeed : public Component {
 public:
  /// The live one of this engine.
  static InstanceSlot<GameSpeed> gs;

  /// Runs the next `frames` frames at `scale` (a shorter or faster hold than a running one is
  /// absorbed by it).
  void HitStop(int frames, float scale);
  /// Runs `seconds` of unscaled time at `scale`.
  void SlowMotion(float seconds, float scale);
  /// Time scale 0 while paused.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  /// Ends every hold and puts the scale back.
  void ReleaseAll();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void apply();

  bool paused_ = false;
  int hitStopEndFrame_ = 0;
  float hitStopScale_ = 1;
  double slowEnd_ = 0;
  float slowScale_ = 1;
  bool holding_ = false;
  float baseScale_ = 1;
  EventConnection loaded_;
};

}  // namespace ra

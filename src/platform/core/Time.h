// Game time of the running engine. Scaled values follow timeScale; unscaled ones do not.
#pragma once

namespace ra {

/// The engine's clock, in seconds: this frame's step, totals since start, scale and limits.
struct Time {
  /// Seconds of scaled time this frame (the fixed step while inside a physics step).
  float deltaTime = 0;
  /// Unscaled seconds this frame, clamped to maximumDeltaTime.
  float unscaledDeltaTime = 0;
  /// Exponentially smoothed deltaTime.
  float smoothDeltaTime = 0;
  /// Scaled seconds since start (advanced by physics steps inside a physics step).
  double time = 0;
  /// Unscaled seconds since start.
  double unscaledTime = 0;
  /// Scaled time at the last physics step.
  double fixedTime = 0;
  /// 1 is normal speed; 0.25 is slow motion. Scales frame time and the physics schedule.
  float timeScale = 1;
  /// Fixed physics step in seconds.
  float fixedDeltaTime = 0.02f;
  /// A frame never advances more than this (seconds), so a stall cannot explode physics.
  float maximumDeltaTime = 0.333f;
  /// Physics steps one frame runs at most (a tiny fixed step cannot make a frame endless); the
  /// default is above what maximumDeltaTime needs at the shipped step, so only bad data meets it.
  int maximumPhysicsSteps = 100;
  /// Frames begun since start (1 during the first frame).
  int frameCount = 0;
  /// True while a physics step runs.
  bool inPhysicsStep = false;
};

}  // namespace ra

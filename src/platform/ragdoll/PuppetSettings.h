// Drive gains of a puppet's muscles. Gains are accelerations (mass-independent), so one set of
// settings serves a light arm and a heavy pelvis alike; the drive is solved implicitly per step,
// which keeps it stable for any gain at the fixed step.
#pragma once

namespace ra {

struct PuppetSettings {
  /// Pull toward the target's world position at pin weight 1, in 1/s² (m/s² per metre of error).
  float pinSpring = 900;
  /// Damping of the velocity relative to the target at pin weight 1, in 1/s.
  float pinDamper = 60;
  /// Turn toward the target's world rotation at muscle weight 1, in 1/s² (rad/s² per radian).
  float muscleSpring = 900;
  /// Damping of the spin relative to the target at muscle weight 1, in 1/s.
  float muscleDamper = 60;
  /// Largest drive acceleration, m/s²: a far or teleported target cannot fling the body.
  float maxAcceleration = 250;
  /// Largest drive angular acceleration, rad/s².
  float maxAngularAcceleration = 1500;
  /// Share of gravity the pin cancels at pin weight 1 (0: none, 1: all), so pinned limbs do not sag.
  float gravityCompensation = 1;
};

}  // namespace ra

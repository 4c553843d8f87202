// Tuning of a rope solver, separate from the live solver so scenes, tests and benchmarks share one
// set of documented defaults. The defaults are the rope arm's shipped quality: they keep a hanging
// rope within 1 % of its rest length and stop a particle flung at 50 m/s at a 0.2 m wall.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

struct RopeSolverSettings {
  /// Acceleration of every particle, world units/s², in world space.
  Vector3 gravity{0, -9.81f, 0};
  /// Sub-steps per physics step (>= 1); more sub-steps stiffen the rope and shorten each move.
  /// Under high tension the transverse waves of a fine rope outrun a coarse sub-step (the global
  /// stretch solve is linearised per pass), so the arm needs about twenty.
  int substeps = 20;
  /// Constraint passes per sub-step (>= 1); more refresh the element directions within a sub-step.
  int iterations = 1;
  /// Velocity removed per second, 1/s (0 = none): v is scaled by 1 / (1 + damping * h) per sub-step.
  float damping = 0.25f;
  /// Stretch compliance of the elements, m/N (0 = inextensible; larger = stretchier). At the arm's
  /// loads its give is a fraction of a millimetre, so the arm's stretch comes from its held ends;
  /// a thousand-particle rope hangs within half a percent of its rest length under its own weight.
  float stretchCompliance = 2.5e-7f;
  /// Bending compliance, m/N (larger = floppier).
  float bendCompliance = 2e-3f;
  /// Hard limit on an element's stretch as a fraction of its rest length (1 = up to twice as long).
  float maxStretch = 1.0f;
  /// Particle speed limit, world units/s: a safety net against explosive corrections.
  float maxSpeed = 60.0f;
  /// Dynamic friction against colliders, 0..1 of the tangential slip removed per contact.
  float friction = 0.3f;
  /// Extra distance, world units, at which colliders are gathered for a particle each step.
  float collisionMargin = 0.05f;
};

}  // namespace ra

// Critically damped smoothing toward a moving target and small scalar/angle helpers. The caller
// keeps the velocity between calls; angles are degrees.
#pragma once
#include <limits>

#include "platform/core/Vector.h"

namespace ra {

/// maxSpeed of no limit.
constexpr float kNoMaxSpeed = std::numeric_limits<float>::infinity();

/// One smoothing step from current toward target. smoothTime (s, clamped to >= 0.0001) is roughly
/// the time to reach the target; the step never passes the target and moves at most maxSpeed
/// (units/s). A deltaTime (s) of zero or less changes nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = kNoMaxSpeed,
                 float deltaTime = 1.0f / 60.0f);
/// Vector form: the same step along the line to target, maxSpeed limiting the speed's length.
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed = kNoMaxSpeed, float deltaTime = 1.0f / 60.0f);
/// smoothDamp for angles in degrees, turning the shorter way; the result is not wrapped.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed = kNoMaxSpeed, float deltaTime = 1.0f / 60.0f);

/// Steps current toward target by at most maxDelta without passing it.
float moveTowards(float current, float target, float maxDelta);
/// moveTowards for degrees, the shorter way round.
float moveTowardsAngle(float current, float target, float maxDelta);
/// Shortest signed turn in degrees from a to b, in [-180, 180].
float deltaAngle(float a, float b);
/// Blend of two angles in degrees the shorter way, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);
/// t wrapped into [0, length); 0 for a length of zero or less.
float repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float pingPong(float t, float length);

}  // namespace ra

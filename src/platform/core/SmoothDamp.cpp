#include "platform/core/SmoothDamp.h"

#include <cmath>

namespace ra {

namespace {

// The exponential decay of a critically damped spring, by its cubic Taylor fit.
float decay(float omega, float deltaTime) {
  float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// One step of the spring toward current - change (change already limited by the maximum speed),
// the same for a float and for a vector; velocity is updated. Only the overshoot test differs.
template <class T>
T springStep(T current, T change, T& velocity, float smoothTime, float deltaTime) {
  float omega = 2.0f / smoothTime;
  float e = decay(omega, deltaTime);
  T target = current - change;
  T temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  return target + (change + temp) * e;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // A zero step would divide by zero in the overshoot fix below; nothing moves anyway.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  float goal = target;
  float maxChange = maxSpeed * smoothTime;
  float change = clampf(current - target, -maxChange, maxChange);
  float out = springStep(current, change, velocity, smoothTime, deltaTime);
  if ((goal - current > 0) == (out > goal)) {
    out = goal;
    velocity = 0;
  }
  return out;
}

Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  Vector3 goal = target;
  Vector3 change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.sqrLength();
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  Vector3 out = springStep(current, change, velocity, smoothTime, deltaTime);
  // Past the goal when the step and the remainder point the same way along the path.
  if (Vector3::dot(goal - current, out - goal) > 0) {
    out = goal;
    velocity = Vector3::zero();
  }
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(1.0f, target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (std::fabs(d) <= maxDelta) return current + d;
  return current + std::copysign(1.0f, d) * maxDelta;
}

float repeat(float t, float length) {
  if (!(length > 0)) return 0;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length for tiny negative t.
  return r >= length ? 0.0f : clampf(r, 0, length);
}

float pingPong(float t, float length) {
  if (!(length > 0)) return 0;
  t = repeat(t, length * 2);
  return length - std::fabs(t - length);
}

float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

}  // namespace ra

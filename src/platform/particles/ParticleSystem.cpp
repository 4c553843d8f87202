/*
 * Simulates one particle system on the CPU. Each frame's game time goes to simulate, which first
 * ages, moves and removes the live particles and then, while emitting, waits out the start delay,
 * spawns by rate and by burst, and wraps or ends the cycle. A system that does not loop stops
 * emitting at the end of its cycle but counts as playing until its particles are gone. Random
 * choices draw from one stream, so their order decides the result of a seeded run.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace ra {

Color MinMaxGradient::pick(float systemTime, Random& rng) const {
  switch (mode) {
    case Mode::Color:
      return color;
    case Mode::Gradient:
      return gradient.evaluate(systemTime);
    case Mode::TwoColors:
      return Color::lerp(color, colorMax, rng.nextFloat());
    case Mode::RandomColor:
      return gradient.evaluate(rng.nextFloat());
  }
  return color;
}

Random& ParticleSystem::rng() {
  if (!seeded_) {
    // Systems that first play in the same order get the same streams, so a run stays repeatable.
    rng_.seed(hasNode() ? engine().nextSerial() : 0);
    seeded_ = true;
  }
  return rng_;
}

void ParticleSystem::onEnable() {
  if (main.playOnAwake) {
    particles_.clear();
    // Cleared so that play passes its guard and resets the clock, the emission debt and the delay
    // even if the system was still marked as playing.
    playing_ = false;
    play(false);
  }
}

void ParticleSystem::onAfterFrame() {
  float dt = Component::time().deltaTime;
  if (dt > 0) simulate(dt);
}

void ParticleSystem::play(bool withChildren) {
  if (!playing_) {
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    delay_ = std::max(0.0f, main.startDelay.pick(rng()));
  }
  if (withChildren)
    for (ParticleSystem* c : node().getComponentsInChildren<ParticleSystem>(true))
      if (c != this) c->play(false);
}

// Particles left alive keep moving, because simulate advances them before it looks at emitting_.
void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  playing_ = emitting_ = false;
  if (clearParticles) particles_.clear();
  if (withChildren)
    for (ParticleSystem* c : node().getComponentsInChildren<ParticleSystem>(true))
      if (c != this) c->stop(false, clearParticles);
}

void ParticleSystem::clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (ParticleSystem* c : node().getComponentsInChildren<ParticleSystem>(true))
      if (c != this) c->clear(false);
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
  const Node& n = node();
  float systemT = main.duration > 0 ? clamp01(time_ / main.duration) : 0;
  for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) {
    Vector3 pos, dir{0, 0, 1};
    if (shape.enabled) {
      switch (shape.shape) {
        case ParticleShape::Point:
          break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
          dir = rng().nextOnUnitSphere();
          if (shape.shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
          pos = dir * (shape.radius * rng().nextFloat());
          break;
        case ParticleShape::Cone: {
          Vector2 c = rng().nextInsideUnitCircle();
          float s = std::sin(shape.angle * kDeg2Rad);
          pos = Vector3{c.x, c.y, 0} * shape.radius;
          // The tilt grows with the distance from the axis: with an angle of 25, a particle on the
          // rim leaves at 25 degrees and one at half the radius at about 13.
          dir = Vector3{c.x * s, c.y * s, std::cos(shape.angle * kDeg2Rad)}.normalized();
          break;
        }
        case ParticleShape::Circle: {
          Vector2 c = rng().nextInsideUnitCircle();
          pos = Vector3{c.x, c.y, 0} * shape.radius;
          dir = Vector3{c.x, c.y, 0}.normalized();
          break;
        }
      }
    }
    Particle p;
    p.velocity = dir * main.startSpeed.pick(rng());
    p.position = pos;
    // World particles are placed once, at birth, and no longer follow the node; the velocity is
    // only rotated, not moved by the node's position.
    if (main.simulationSpace == SimulationSpace::World) {
      p.position = n.transformPoint(pos);
      p.velocity = n.rotation() * p.velocity;
    }
    p.startColor = main.startColor.pick(systemT, rng());
    p.startSize = main.startSize.pick(rng());
    // Kept above zero because colorOf and sizeOf divide by it.
    p.lifetime = std::max(1e-3f, main.startLifetime.pick(rng()));
    particles_.push_back(p);
  }
}

// Keeps no record of past bursts: each call walks the repeats from the first and considers those
// in [from, to), so a time on the border of two steps counts once. With time 1, interval 0.5 and 3
// cycles, the window [1.4, 2) holds only the repeat at 1.5.
void ParticleSystem::fireBursts(float from, float to) {
  for (const ParticleBurst& b : emission.bursts) {
    int cycles = b.cycles <= 0 ? 1 << 20 : b.cycles;
    for (int k = 0; k < cycles; ++k) {
      float t = b.time + float(k) * std::max(b.repeatInterval, 1e-4f);
      if (t >= to) break;
      if (t >= from && (b.probability >= 1 || rng().nextFloat() < b.probability)) spawn(b.count);
    }
  }
}

void ParticleSystem::simulate(float dt) {
  // Gravity is applied in world space; a local simulation sees it turned into the node's frame.
  Vector3 g{0, -9.81f * main.gravityModifier, 0};
  if (main.simulationSpace == SimulationSpace::Local) g = node().rotation().inverse() * g;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Done before emission so that the places freed here can be filled under maxParticles in the
  // same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) {
    if (playing_ && particles_.empty() && !main.looping) playing_ = false;
    return;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // Emission gets only the time left after the delay: 0.01 s of delay and a 0.016 s step leave
    // 0.006 s.
    dt = -delay_;
    delay_ = 0;
  }
  float from = time_;
  time_ += dt;
  if (emission.enabled) {
    // The fraction of a particle is carried over: a rate of 10 and steps of 0.016 s add 0.16 each,
    // so the seventh step reaches 1.12, spawns one and keeps 0.12.
    emitDebt_ += emission.rateOverTime * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    spawn(n);
    fireBursts(from, std::min(time_, main.duration));
  }
  if (time_ >= main.duration) {
    if (main.looping && main.duration > 0) {
      time_ = std::fmod(time_, main.duration);
      // The bursts above were cut off at the end of the cycle; this covers the part after the
      // wrap. A step from 4.99 to 5.006 with a duration of 5 checks [4.99, 5) and then [0, 0.006).
      if (emission.enabled) fireBursts(0, time_);
    } else {
      emitting_ = false;
      time_ = main.duration;
    }
  }
}

Color ParticleSystem::colorOf(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetimeEnabled) c = c * colorOverLifetime.evaluate(p.age / p.lifetime);
  return c;
}

float ParticleSystem::sizeOf(const Particle& p) const {
  float s = p.startSize;
  // An empty curve leaves the start size as it is.
  if (sizeOverLifetimeEnabled && sizeOverLifetime.length() > 0)
    s *= sizeOverLifetime.evaluate(p.age / p.lifetime);
  return s;
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : node().transformPoint(p.position);
}

}  // namespace ra

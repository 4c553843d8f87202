// CPU particle systems: a main module (duration, looping, start lifetime/speed/size/colour,
// gravity), emission over time and in bursts, an emitter shape, and colour and size over each
// particle's life. Simulated in the after-frame moment with game time. The simulation knows nothing
// of drawing: the render system draws the live particles as camera-facing soft quads with the
// material of the ParticleSystemRenderer (platform/render) on the same node.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Random.h"

namespace ra {

/// A value that is a constant or drawn between two constants for each particle.
struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  float constantMin = 1;  ///< the constant in Constant mode
  float constantMax = 1;
  MinMaxCurve() = default;
  MinMaxCurve(float c) : constantMin(c), constantMax(c) {}
  MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
  float pick(Random& rng) const {
    return mode == Mode::Constant ? constantMin : rng.nextRange(constantMin, constantMax);
  }
};

/// A start colour: one colour, a gradient over the system's duration, a random mix of two colours,
/// or a random point of a gradient.
struct MinMaxGradient {
  enum class Mode { Color, Gradient, TwoColors, RandomColor };
  Mode mode = Mode::Color;
  Color color = Color::white();  ///< the colour in Color mode; the first of TwoColors
  Color colorMax = Color::white();
  Gradient gradient;
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : color(c) {}
  /// Colour for a particle born at `systemTime` (0..1 of the duration).
  Color pick(float systemTime, Random& rng) const;
};

struct ParticleBurst {
  /// Seconds into the system's cycle.
  float time = 0;
  int count = 10;
  /// How many times it fires (0: every interval for ever), interval seconds apart.
  int cycles = 1;
  float repeatInterval = 0.01f;
  float probability = 1;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxGradient startColor;
    /// Multiple of world gravity (-9.81 along y).
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    /// Cone half-angle in degrees.
    float angle = 25;
  };
  struct Particle {
    Vector3 position;  ///< in the simulation space
    Vector3 velocity;
    Color startColor;
    float startSize = 1;
    float age = 0, lifetime = 1;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  bool sizeOverLifetimeEnabled = false;
  Curve sizeOverLifetime;

  /// Starts (or resumes) emitting from the start of a cycle; child systems too when asked.
  void play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives unless clear is asked for.
  void stop(bool withChildren = true, bool clearParticles = false);
  /// Removes every live particle.
  void clear(bool withChildren = true);
  /// The same with children, for wired events ("Play", "Stop", "Clear").
  void playAll() { play(true); }
  void stopAll() { stop(true, false); }
  void clearAll() { clear(true); }
  /// Emits count particles now, even when stopped.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  /// Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  /// Colour and size of a live particle now (with the over-lifetime modules).
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  /// World position of a live particle.
  Vector3 worldPosition(const Particle& p) const;

  /// Advances the simulation by dt seconds (the after-frame call does this with game time).
  void simulate(float dt);

  void onEnable() override;
  void onAfterFrame() override;

 private:
  void spawn(int count);
  void fireBursts(float from, float to);

  std::vector<Particle> particles_;
  /// The system's own stream, seeded at first use from its engine's serials, so a run gives the
  /// same particles whatever ran in the process before it.
  Random& rng();
  Random rng_;
  bool seeded_ = false;
  bool playing_ = false, emitting_ = false;
  float time_ = 0, delay_ = 0, emitDebt_ = 0;
};

}  // namespace ra

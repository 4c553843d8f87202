// A rope: particles made from a blueprint, simulated by the RopeSolver on this node or an ancestor.
// Its particles live in the solver's space and are created when a generated blueprint is assigned
// (or when the blueprint is generated again); the rope's length then changes only through its
// cursor. Removing a rope from its solver pauses it with its shape kept.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeParticles.h"

namespace ra {

class RigidBody;
class RopeSolver;

/// An element of the rope: two consecutive particles (indices into the solver's particles).
struct RopeElement {
  int particle1 = 0;
  int particle2 = 0;
  /// World units.
  float restLength = 0;
};

class Rope : public Component {
 public:
  /// Whether the rope's particles collide with each other (not with their near neighbours).
  bool selfCollisions = false;
  /// Whether collisions use the segments between particles rather than the particles alone.
  bool surfaceCollisions = false;
  /// A body the particles pass through instead of colliding with (what the rope's end holds or
  /// has just let go); unset: none.
  Ref<RigidBody> passThrough;

  /// Assigns the blueprint (shared; no copy is made). Assigning the current blueprint does nothing;
  /// nullptr removes the particles.
  void setBlueprint(std::shared_ptr<RopeBlueprint> blueprint);
  const std::shared_ptr<RopeBlueprint>& blueprint() const { return blueprint_; }

  /// Joins the solver on this node or the nearest ancestor (done when the rope is enabled).
  void addToSolver();
  /// Leaves the solver: the rope stops simulating and keeps its particles.
  void removeFromSolver();
  bool inSolver() const { return solver_ != nullptr; }
  RopeSolver* solver() const { return solver_; }
  /// True once particles exist.
  bool loaded() const { return particles_.count() > 0; }

  /// Sum of the elements' rest lengths, world units.
  float restLength() const;
  /// Actual length along the particles, world units.
  float currentLength() const;
  int elementCount() const { return particles_.elementCount(); }
  /// Element i (0 = at the rope's start) with solver particle indices.
  RopeElement element(int i) const;
  /// Every element in order from the start.
  std::vector<RopeElement> elements() const;
  int particleCount() const { return particles_.count(); }
  /// Position of the rope's particle i (0 = start) in solver space.
  Vector3 particlePosition(int i) const { return particles_.x[size_t(i)]; }
  /// This rope's first particle index among its solver's particles.
  int solverOffset() const;
  /// Spacing of the blueprint the particles came from: the rest length of a full element.
  float spacing() const { return spacing_; }
  const RopeParticles& particles() const { return particles_; }
  /// For the solver and the cursor, which change particles in place.
  RopeParticles& mutableParticles() { return particles_; }
  /// Creates the particles from the blueprint if it has been (re)generated since; true when loaded.
  bool syncWithBlueprint();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void load();

  std::shared_ptr<RopeBlueprint> blueprint_;
  RopeParticles particles_;
  RopeSolver* solver_ = nullptr;
  int loadedGeneration_ = 0;
  uint64_t loadedFrom_ = 0;  // instance id: never reused, unlike an address
  uint64_t generationTried_ = 0;
  float spacing_ = 0;
};

}  // namespace ra

// A rope blueprint: the path a rope is made from (control points with tangents and per-point
// particle properties), its thickness and resolution, and the particles generated from them.
// Editing the path changes nothing until the blueprint is generated again; ropes read only the
// generated particles, so changing thickness or resolution later affects only the next generation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"
#include "platform/ropesim/RopeFilter.h"

namespace ra {

/// One control point of a blueprint's path, in the blueprint's space (the rope node's local space).
struct RopeControlPoint {
  std::string name;
  Vector3 position;
  /// Tangent handle before the point, relative to position.
  Vector3 inTangent;
  /// Tangent handle after the point, relative to position.
  Vector3 outTangent;
  Vector3 normal{0, 1, 0};
  /// Mass of each particle generated near this point, kg (> 0).
  float mass = 0.1f;
  /// Kept with the path for orientation-carrying ropes; position-only ropes do not read it.
  float rotationalMass = 0.1f;
  /// Multiplies the blueprint's thickness for particles near this point (>= 0).
  float thickness = 1;
  /// Collision filter of particles near this point (see RopeFilter.h).
  uint32_t filter = kRopeFilterDefault;
  Color color = Color::white();
};

/// Particles generated from a blueprint, in the blueprint's space, from the path's start to its end.
struct RopeBlueprintParticles {
  std::vector<Vector3> positions;
  std::vector<float> masses;  ///< kg
  std::vector<float> radii;   ///< world units
  std::vector<uint32_t> filters;
  std::vector<Color> colors;
  /// Rest length of every element (particle k to k + 1), world units; all equal.
  float spacing = 0;
};

class RopeBlueprint : public Object {
 public:
  /// Particle spacing as a multiple of thickness (spacing = resolution × thickness), > 0.
  float resolution = 0.5f;
  /// Particle radius before the control points' thickness factors, world units, > 0.
  float thickness = 0.1f;

  // ---- Path ----
  void clearPath();
  /// Inserts before index (0..count); an index outside that range appends.
  void insertControlPoint(int index, const RopeControlPoint& point);
  void addControlPoint(const RopeControlPoint& point) { insertControlPoint(controlPointCount(), point); }
  void setControlPoints(std::vector<RopeControlPoint> points);
  const std::vector<RopeControlPoint>& controlPoints() const { return points_; }
  int controlPointCount() const { return int(points_.size()); }
  /// Raises pathChanged once for the edits made since the last flush.
  void flushEvents();
  /// Raised by flushEvents after edits; handlers run on the main thread.
  StaticEvent pathChanged;
  /// Position on the path at parameter u in [0, segments], blueprint space.
  Vector3 pathPoint(float u) const;
  /// Arc length of the path, world units (0 for fewer than two points).
  float pathLength() const;

  // ---- Generation ----
  /// Generates the particles from the current path, thickness and resolution. The operation may
  /// already be complete on return; awaiting code must not rely on either. On bad input the
  /// previous particles stay, the error is logged and error() names it.
  OperationPtr generate();
  /// True once a generation has succeeded.
  bool generated() const { return generation_ > 0; }
  /// Bumped by every successful generation (ropes reload when it changes).
  int generation() const { return generation_; }
  /// Why the last generation failed; empty after a success.
  const std::string& error() const { return error_; }
  const RopeBlueprintParticles& particles() const { return particles_; }
  /// Rest length of the generated rope, world units.
  float restLength() const;
  /// A name for messages (set by the data loader or by code).
  std::string name;

 private:
  std::string generationProblem() const;
  void build();
  Vector3 segmentPoint(int segment, float t) const;

  std::vector<RopeControlPoint> points_;
  RopeBlueprintParticles particles_;
  bool dirty_ = false;
  int generation_ = 0;
  std::string error_;
};

}  // namespace ra

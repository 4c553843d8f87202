// Scenes shared by the rope tests: an engine with a solver node, a rope under it made from a
// straight blueprint, and attachment targets.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeSolver.h"
#include "platform/ropesim/RopeSystem.h"

namespace ra::test {

inline RopeControlPoint controlPoint(std::string name, Vector3 p, Vector3 d) {
  RopeControlPoint c;
  c.name = std::move(name);
  c.position = p;
  c.inTangent = d * 0.01f;
  c.outTangent = d * -0.01f;
  return c;
}

/// The arm's blueprint: two control points, resolution 0.5, from a to b.
inline std::shared_ptr<RopeBlueprint> straightBlueprint(Vector3 a, Vector3 b, float thickness = 0.1f) {
  auto bp = std::make_shared<RopeBlueprint>();
  bp->resolution = 0.5f;
  bp->thickness = thickness;
  Vector3 d = (b - a).normalized();
  bp->clearPath();
  bp->insertControlPoint(0, controlPoint("Hook start", a, d));
  bp->insertControlPoint(1, controlPoint("Hook end", b, -d));
  bp->flushEvents();
  bp->generate();
  return bp;
}

class RopeTest : public ::testing::Test {
 protected:
  Engine engine;
  Node& solverNode = engine.createNode("Solver");
  RopeSolver& solver = solverNode.addComponent<RopeSolver>();
  Node& ropeNode = engine.createNode("Rope", &solverNode);
  Rope& rope = ropeNode.addComponent<Rope>();
  RopeCursor& cursor = ropeNode.addComponent<RopeCursor>();

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }
  /// Static attachment of the first or last particle to a new target node at p.
  Node& attach(ParticleAttachment::ParticleGroup group, Vector3 p,
               ParticleAttachment::AttachmentType type = ParticleAttachment::AttachmentType::Static) {
    Node& target = engine.createNode(group == ParticleAttachment::ParticleGroup::First ? "Start" : "End");
    target.setPosition(p);
    auto& a = ropeNode.addComponent<ParticleAttachment>();
    a.target = &target;
    a.particleGroup = group;
    a.attachmentType = type;
    return target;
  }
  Vector3 worldParticle(int i) const { return solver.frame().toWorld(rope.particlePosition(i)); }
  Vector3 first() const { return worldParticle(0); }
  Vector3 last() const { return worldParticle(rope.particleCount() - 1); }
  /// Largest distance between neighbours over their element's rest length, minus 1.
  float worstStretch() const {
    float worst = 0;
    for (const RopeElement& e : rope.elements()) {
      float d = (solver.particlePosition(e.particle2) - solver.particlePosition(e.particle1)).length();
      if (e.restLength > 0) worst = std::max(worst, d / e.restLength - 1);
    }
    return worst;
  }
  /// Largest amount by which neighbours are farther apart than their element's rest length, in
  /// full elements (the cursor's element may be much shorter than the others).
  float worstExcess() const {
    float worst = 0;
    for (const RopeElement& e : rope.elements()) {
      float d = (solver.particlePosition(e.particle2) - solver.particlePosition(e.particle1)).length();
      worst = std::max(worst, (d - e.restLength) / rope.spacing());
    }
    return worst;
  }
  bool allFinite() const {
    for (int i = 0; i < rope.particleCount(); ++i)
      if (!rope.particlePosition(i).isFinite()) return false;
    return true;
  }
};

}  // namespace ra::test

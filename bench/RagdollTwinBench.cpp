// Our physics layer against Bullet alone on one ragdoll scene: N humanoids of 11 capsules and 10
// cone-twist joints falling on a floor, kicked up every 100 steps. Both run in this process,
// alternating batch by batch, and the ratio is taken pair by pair, so a busy moment of the machine
// lands on both sides and the ratio holds where the times do not. Times are the thread's own
// processor time, so that waiting for a core on a busy machine is not counted as work.
//
// The twin does the work our layer asks of Bullet, no more and no less; what our layer adds on top
// (the tunnelling guard, the pose sync, contact diffing, the pair filter) is our layer's cost.
// Point by point:
// - shapes: one btCapsuleShape per limb (radius, length minus both caps), collided directly, as our
//   layer does for a body of one collider centred on its centre of mass; the floor a static box.
// - masses and inertia: 3 kg a limb, inertia from the shape's own calculateLocalInertia, as ours
//   computes it for one unrotated child at the centre of mass.
// - damping: none in Bullet; the angular velocity of each awake limb is scaled by 1 / (1 + dt * 0.05)
//   before the step, the way our layer applies its default angular drag (no linear drag).
// - friction 0.6 on limbs and floor, no restitution, gravity -9.81.
// - joints: btConeTwistConstraint at the limb's top, x down the limb and y along world x, limits
//   45, 45 and 30 degrees, collision between the joined limbs off.
// - solver: the default iterations and mode, with the randomised order off, as ours.
// - sleeping: linear and angular thresholds 0.1, Bullet's default time.
// - sweeping: Bullet's own swept collision off (no motion thresholds, m_useContinuous false), as in
//   our layer, and no tunnelling guard: ours is counted as our layer's cost.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using namespace ra;
using bench::threadSeconds;

constexpr float kStep = 0.02f;
constexpr float kMass = 3;
constexpr int kKickEvery = 100;
constexpr float kKickSpeed = 8;
/// Our bodies' default angular drag per second.
constexpr float kAngularDrag = 0.05f;

/// One limb of the humanoid: where its top is (relative to the feet), its length and radius, and
/// the limb it hangs from (-1 for the pelvis).
struct LimbSpec {
  Vector3 top;
  float length, radius;
  int parent;
};

std::vector<LimbSpec> humanoid() {
  std::vector<LimbSpec> l = {
      {{0, 1.1f, 0}, 0.3f, 0.15f, -1}, {{0, 1.55f, 0}, 0.45f, 0.15f, 0}, {{0, 1.85f, 0}, 0.25f, 0.12f, 1}};
  for (float side : {-1.0f, 1.0f}) {
    int upperArm = int(l.size());
    l.push_back({{side * 0.25f, 1.5f, 0}, 0.3f, 0.06f, 1});
    l.push_back({{side * 0.25f, 1.2f, 0}, 0.3f, 0.05f, upperArm});
    int thigh = int(l.size());
    l.push_back({{side * 0.1f, 0.9f, 0}, 0.45f, 0.08f, 0});
    l.push_back({{side * 0.1f, 0.45f, 0}, 0.45f, 0.06f, thigh});
  }
  return l;
}

Vector3 feetOf(int i) {
  return {float(i % 10) * 2.0f - 10, 0.5f + float(i / 10) * 0.3f, float(i / 10) * 2.0f};
}

// ---- Ours --------------------------------------------------------------------------------------

struct OurScene {
  Engine engine;
  std::vector<RigidBody*> bodies;

  explicit OurScene(int ragdolls) {
    Node& floor = engine.createNode("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({200, 1, 200});
    const std::vector<LimbSpec> spec = humanoid();
    for (int i = 0; i < ragdolls; ++i) {
      Node& root = engine.createNode("Ragdoll");
      std::vector<RigidBody*> limbs;
      for (const LimbSpec& s : spec) {
        Node& n = engine.createNode("Limb", &root);
        n.setPosition(feetOf(i) + s.top);
        auto& c = n.addComponent<CapsuleCollider>();
        c.setRadius(s.radius);
        c.setHeight(s.length);
        c.setCenter({0, -s.length * 0.5f, 0});
        auto& b = n.addComponent<RigidBody>();
        b.setMass(kMass);
        if (s.parent >= 0) {
          auto& j = n.addComponent<ConeTwistJoint>();
          j.connectedBody = limbs[size_t(s.parent)];
          j.axis = {0, -1, 0};
          j.swingAxis = {1, 0, 0};
        }
        limbs.push_back(&b);
      }
      bodies.insert(bodies.end(), limbs.begin(), limbs.end());
    }
  }
  /// One frame of one physics step, in seconds: the whole frame, so nothing of our layer is missed.
  double step() {
    double t0 = threadSeconds();
    engine.frame(kStep);
    return threadSeconds() - t0;
  }
  void kick() {
    for (RigidBody* b : bodies) b->setVelocity({0, kKickSpeed, 0});
  }
};

// ---- Bullet alone ------------------------------------------------------------------------------

struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(100, 0.5f, 100)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  explicit BulletScene(int ragdolls) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world.getDispatchInfo().m_useContinuous = false;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setFriction(0.6f);
    world.addCollisionObject(&floor);
    const std::vector<LimbSpec> spec = humanoid();
    // The joint frame: x along the limb (down), y toward the swing axis (world x).
    btMatrix3x3 axes(0, 1, 0, -1, 0, 0, 0, 0, 1);
    btQuaternion frameRotation;
    axes.getRotation(frameRotation);
    for (int i = 0; i < ragdolls; ++i) {
      size_t first = bodies.size();
      for (const LimbSpec& s : spec) {
        float cylinder = std::max(0.0f, s.length - 2 * s.radius);
        shapes.push_back(std::make_unique<btCapsuleShape>(s.radius, cylinder));
        btCollisionShape* shape = shapes.back().get();
        btVector3 inertia;
        shape->calculateLocalInertia(kMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(kMass, nullptr, shape, inertia);
        ci.m_linearSleepingThreshold = 0.1f;
        ci.m_angularSleepingThreshold = 0.1f;
        ci.m_friction = 0.6f;
        Vector3 top = feetOf(i) + s.top;
        ci.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(top.x, top.y - s.length / 2, top.z));
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        btRigidBody& b = *bodies.back();
        world.addRigidBody(&b);
        if (s.parent < 0) continue;
        btRigidBody& parent = *bodies[first + size_t(s.parent)];
        const LimbSpec& p = spec[size_t(s.parent)];
        btVector3 pivotInParent(top.x - (feetOf(i) + p.top).x, top.y - (feetOf(i) + p.top).y + p.length / 2,
                                top.z - (feetOf(i) + p.top).z);
        auto j = std::make_unique<btConeTwistConstraint>(
            b, parent, btTransform(frameRotation, btVector3(0, s.length / 2, 0)),
            btTransform(frameRotation, pivotInParent));
        j->setLimit(45 * SIMD_RADS_PER_DEG, 45 * SIMD_RADS_PER_DEG, 30 * SIMD_RADS_PER_DEG);
        world.addConstraint(j.get(), true);
        joints.push_back(std::move(j));
      }
    }
  }
  ~BulletScene() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
  }
  double step() {
    double t0 = threadSeconds();
    for (auto& b : bodies)
      if (b->isActive()) b->setAngularVelocity(b->getAngularVelocity() * (1.0f / (1.0f + kStep * kAngularDrag)));
    world.stepSimulation(kStep, 0, kStep);
    return threadSeconds() - t0;
  }
  void kick() {
    for (auto& b : bodies) {
      b->activate(true);
      b->setLinearVelocity(btVector3(0, kKickSpeed, 0));
    }
  }
};

/// Runs both scenes the same number of steps, batch by batch in turn, and reports our time per
/// step and the ratio against Bullet alone (median of the batch pairs, with their spread).
void BM_RagdollsVsBullet(benchmark::State& state) {
  const int ragdolls = int(state.range(0));
  OurScene ours(ragdolls);
  BulletScene twin(ragdolls);
  // A few steps so that the joints exist and both are falling before timing starts.
  for (int i = 0; i < 5; ++i) {
    ours.step();
    twin.step();
  }
  std::vector<double> ratios, oursMs;
  int steps = 0;
  for (auto _ : state) {
    double o = 0, b = 0;
    for (int i = 0; i < kKickEvery; ++i) o += ours.step();
    for (int i = 0; i < kKickEvery; ++i) b += twin.step();
    steps += kKickEvery;
    ratios.push_back(o / b);
    oursMs.push_back(o / kKickEvery * 1e3);
    // Once they have settled, both are thrown up again, so the batches measure falling ragdolls.
    ours.kick();
    twin.kick();
  }
  bench::Repeated ratio = bench::repeated(ratios);
  bench::Repeated perStep = bench::repeated(oursMs);
  state.counters["vs_bullet"] = ratio.median;
  state.counters["ms_per_step"] = perStep.median;
  const std::string tag = "physics.ragdolls" + std::to_string(ragdolls);
  bench::report(tag + ".vsBullet", ratio, "x", 1.10, "lower");
}
BENCHMARK(BM_RagdollsVsBullet)->Arg(10)->Arg(20)->Arg(50)->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

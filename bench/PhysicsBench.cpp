// Physics layer benchmarks: ragdolls falling on a floor (time per step and the share spent in our
// layer rather than inside Bullet's step) and raycasts against a field of colliders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using namespace ra;

void figure(const char* name, double value, const char* unit, double target, const char* better) {
  ra::bench::report(name, value, unit, target, better);
}

/// One limb: a capsule body on its own node, jointed to parent (when given) at its top.
Node& limb(Engine& e, Node* parent, const char* name, Vector3 top, float length, float radius,
           RigidBody* to) {
  Node& n = e.createNode(name, parent);
  n.setPosition(top);
  auto& c = n.addComponent<CapsuleCollider>();
  c.setRadius(radius);
  c.setHeight(length);
  c.setCenter({0, -length * 0.5f, 0});
  n.addComponent<RigidBody>().setMass(3);
  if (to) {
    auto& j = n.addComponent<ConeTwistJoint>();
    j.connectedBody = to;
    j.axis = {0, -1, 0};
    j.swingAxis = {1, 0, 0};
  }
  return n;
}

/// A humanoid of 11 capsules and 10 joints standing with its feet at base.
void ragdoll(Engine& e, Vector3 base) {
  Node& root = e.createNode("Ragdoll");
  auto body = [](Node& n) { return n.getComponent<RigidBody>(); };
  Node& pelvis = limb(e, &root, "Pelvis", base + Vector3{0, 1.1f, 0}, 0.3f, 0.15f, nullptr);
  Node& spine = limb(e, &root, "Spine", base + Vector3{0, 1.55f, 0}, 0.45f, 0.15f, body(pelvis));
  limb(e, &root, "Head", base + Vector3{0, 1.85f, 0}, 0.25f, 0.12f, body(spine));
  for (float side : {-1.0f, 1.0f}) {
    Node& upperArm =
        limb(e, &root, "UpperArm", base + Vector3{side * 0.25f, 1.5f, 0}, 0.3f, 0.06f, body(spine));
    limb(e, &root, "LowerArm", base + Vector3{side * 0.25f, 1.2f, 0}, 0.3f, 0.05f, body(upperArm));
    Node& thigh = limb(e, &root, "Thigh", base + Vector3{side * 0.1f, 0.9f, 0}, 0.45f, 0.08f, body(pelvis));
    limb(e, &root, "Shin", base + Vector3{side * 0.1f, 0.45f, 0}, 0.45f, 0.06f, body(thigh));
  }
}

void floorNode(Engine& e) {
  Node& f = e.createNode("Floor");
  f.setPosition({0, -0.5f, 0});
  f.addComponent<BoxCollider>().setSize({200, 1, 200});
}

void BM_RagdollStep(benchmark::State& state) {
  Engine e;
  floorNode(e);
  for (int i = 0; i < 50; ++i)
    ragdoll(e, {float(i % 10) * 2.0f - 10, 0.5f + float(i / 10) * 0.3f, float(i / 10) * 2.0f});
  // A few steps so the joints exist and the bodies are falling before timing starts.
  for (int i = 0; i < 5; ++i) e.frame(e.time().fixedDeltaTime);
  PhysicsWorld& w = e.subsystem<PhysicsWorld>();
  double ours = 0, bullet = 0;
  int steps = 0;
  for (auto _ : state) {
    e.frame(e.time().fixedDeltaTime);
    const PhysicsStepTimes& t = w.lastStepTimes();
    ours += t.syncIn + t.syncOut + t.notify;
    bullet += t.simulate;
    ++steps;
    // Once they have settled, drop them again so the benchmark measures falling ragdolls.
    if (steps % 100 == 0) {
      state.PauseTiming();
      for (Node* r : e.sceneRoots())
        for (RigidBody* b : r->getComponentsInChildren<RigidBody>()) b->setVelocity({0, 8, 0});
      state.ResumeTiming();
    }
  }
  double perStep = (ours + bullet) / steps;
  state.counters["ms_per_step"] = perStep * 1e3;
  state.counters["our_share_pct"] = 100 * ours / (ours + bullet);
  figure("physics.ragdolls50.step", perStep * 1e3, "ms", 5.0, "lower");
  figure("physics.ragdolls50.ourLayerShare", 100 * ours / (ours + bullet), "%", 10.0, "lower");
}
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_Raycasts(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 200; ++i) {
    Node& n = e.createNode("Obstacle");
    n.setPosition({float(i % 20) * 3 - 30, float(i / 20) * 3 - 15, 10});
    if (i % 2)
      n.addComponent<BoxCollider>();
    else
      n.addComponent<SphereCollider>();
  }
  PhysicsWorld& w = e.subsystem<PhysicsWorld>();
  e.frame(e.time().fixedDeltaTime);
  double total = 0;
  int batches = 0;
  int hits = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
      RaycastHit hit;
      Vector3 target{float(i % 40) * 1.5f - 30, float(i / 40 % 25) * 1.2f - 15, 10};
      hits += w.raycast(Ray({0, 0, -10}, target - Vector3{0, 0, -10}), hit);
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++batches;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["ms_per_1000"] = total / batches * 1e3;
  figure("physics.raycasts1000.colliders200", total / batches * 1e3, "ms", 0.5, "lower");
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMillisecond);

}  // namespace

// Rope solver benchmarks at the arm's shipped quality (RopeSolverSettings defaults): ropes of 30,
// 100 and 1,000 particles hanging from a static attachment, with no colliders and with 20 colliders
// along them. Reports nanoseconds per particle per sub-step, how that grows with the rope's length,
// and the worst stretch of each rope, as it stands and beyond the stretch its compliance gives under
// the weight it carries. The 20-collider ropes are measured again with self collisions and with
// surface collisions switched on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSolver.h"
#include "platform/ropesim/RopeSystem.h"

namespace {

using namespace ra;

struct Scene {
  Engine engine;
  RopeSolver* solver = nullptr;
  Rope* rope = nullptr;

  Scene(int particles, int colliders, bool self = false, bool surface = false) {
    engine.subsystem<PhysicsWorld>();
    Node& solverNode = engine.createNode("Solver");
    solver = &solverNode.addComponent<RopeSolver>();
    Node& ropeNode = engine.createNode("Rope", &solverNode);
    rope = &ropeNode.addComponent<Rope>();
    rope->selfCollisions = self;
    rope->surfaceCollisions = surface;
    // The arm's blueprint: thickness 0.1, resolution 0.5 (0.05 between particles), hanging down.
    float length = 0.05f * float(particles - 1);
    auto bp = std::make_shared<RopeBlueprint>();
    bp->resolution = 0.5f;
    bp->thickness = 0.1f;
    RopeControlPoint a, b;
    b.position = {0, -length, 0};
    bp->addControlPoint(a);
    bp->addControlPoint(b);
    bp->generate();
    rope->setBlueprint(bp);
    Node& top = engine.createNode("Top");
    auto& hold = ropeNode.addComponent<ParticleAttachment>();
    hold.target = &top;
    // Boxes along the rope: every other one grazes it from the right, the rest stand clear on the left.
    for (int i = 0; i < colliders; ++i) {
      Node& n = engine.createNode("Box");
      float side = i % 2 == 0 ? 0.19f : -0.4f;
      n.setPosition({side, -length * (float(i) + 0.5f) / float(colliders), 0});
      n.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    }
    for (int i = 0; i < 500; ++i) engine.frame(0.02f);  // ten seconds to settle
  }

  /// Largest stretch beyond what the elements' compliance gives under the weight they carry (the
  /// material's own give, which a long rope cannot avoid): the solver's share of the error.
  float worstExcessStretch() const {
    float worst = 0, below = 0;
    const RopeParticles& p = rope->particles();
    const RopeSolverSettings& s = solver->settings;
    for (int k = p.count() - 2; k >= 0; --k) {
      below += p.mass[size_t(k) + 1];
      float elastic = s.stretchCompliance * below * s.gravity.length() / p.rest[size_t(k)];
      float d = (p.x[size_t(k) + 1] - p.x[size_t(k)]).length();
      worst = std::max(worst, std::abs(d / p.rest[size_t(k)] - 1 - elastic));
    }
    return worst;
  }

  float worstStretch() const {
    float worst = 0;
    const RopeParticles& p = rope->particles();
    for (int k = 0; k + 1 < p.count(); ++k) {
      float d = (p.x[size_t(k) + 1] - p.x[size_t(k)]).length();
      worst = std::max(worst, std::abs(d / p.rest[size_t(k)] - 1));
    }
    return worst;
  }
};

void RopeStep(benchmark::State& state) {
  const int particles = int(state.range(0));
  const int colliders = int(state.range(1));
  const int contacts = int(state.range(2));  // 0 plain, 1 self collisions, 2 surface collisions
  Scene scene(particles, colliders, contacts == 1, contacts == 2);
  RopeColliderSource* source = scene.engine.subsystem<RopeSystem>().colliderSource();
  const int substeps = scene.solver->settings.substeps;
  // Timed in batches and reported as the median batch: on a shared machine a batch now and then
  // lands beside someone else's work, and the median ignores those.
  constexpr int kBatch = 32;
  std::vector<double> batches;
  double seconds = 0;
  int inBatch = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    scene.solver->step(0.02f, source);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (++inBatch == kBatch) {
      batches.push_back(seconds / kBatch);
      seconds = 0;
      inBatch = 0;
    }
  }
  if (batches.empty()) batches.push_back(seconds / std::max(1, inBatch));
  std::nth_element(batches.begin(), batches.begin() + long(batches.size() / 2), batches.end());
  double ns = batches[batches.size() / 2] * 1e9 / double(particles) / double(substeps);
  // Names follow area.figure.detail: rope.<figure>.particles<N>[.colliders20].
  std::string tag = "particles" + std::to_string(particles) + (colliders ? ".colliders20" : "");
  state.counters["ns_per_particle_substep"] = ns;
  if (contacts != 0) {
    tag += contacts == 1 ? ".selfCollisions" : ".surfaceCollisions";
    ra::bench::report("rope.nsPerParticleSubstep." + tag, ns, "ns", contacts == 1 ? 50 : 60, "lower");
    return;
  }
  ra::bench::report("rope.nsPerParticleSubstep." + tag, ns, "ns", colliders ? 40 : 15, "lower");
  // Linear cost: the thousand-particle rope costs no more per particle than the thirty-particle one
  // (give or take a fifth).
  static std::map<int, double> thirty;  // by collider count
  if (particles == 30) thirty[colliders] = ns;
  if (particles == 1000 && thirty.count(colliders))
    ra::bench::report("rope.costPerParticleOverParticles30." + tag, ns / thirty[colliders],
                      "x", 1.2, "lower");
  ra::bench::report("rope.hangingStretch." + tag, scene.worstStretch() * 100, "%", 1, "lower");
  ra::bench::report("rope.hangingStretchBeyondElastic." + tag, scene.worstExcessStretch() * 100, "%",
                    1, "lower");
}

BENCHMARK(RopeStep)->ArgsProduct({{30, 100, 1000}, {0, 20}, {0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(RopeStep)->ArgsProduct({{30, 100, 1000}, {20}, {1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

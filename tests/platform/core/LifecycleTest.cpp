#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ra {
namespace {

// Records every call it gets, with the frame and whether it ran inside a physics step.
struct Recorder : Component {
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void rec(const std::string& what) { out->push_back(tag + ":" + what); }
  void onCreate() override { rec("create"); }
  void onEnable() override { rec("enable"); }
  void onDisable() override { rec("disable"); }
  void onFirstFrame() override { rec("first"); }
  void onFrame() override { rec("frame"); }
  void onAfterFrame() override { rec("after"); }
  void onPhysicsStep() override { rec("step"); }
  void onDestroy() override { rec("destroy"); }
};

struct LoopFixture : ::testing::Test {
  std::vector<std::string> calls;  // outlives the engine, whose teardown still records
  Engine engine;
  Recorder& make(const std::string& tag, Node* parent = nullptr, bool active = true) {
    Node& n = engine.createNode(tag, parent, active);
    auto r = std::make_unique<Recorder>();
    r->out = &calls;
    r->tag = tag;
    return static_cast<Recorder&>(n.addComponent(std::move(r)));
  }
};

TEST_F(LoopFixture, FrameOrderAcrossPhysicsSteps) {
  make("a");
  engine.frame(0.04f);  // two physics steps are due
  // The first-frame call comes before the first physics step: no step or contact reaches a
  // component that has not been set up.
  std::vector<std::string> expect = {"a:create", "a:enable", "a:first", "a:step",
                                     "a:step",   "a:frame",  "a:after"};
  EXPECT_EQ(calls, expect);
  calls.clear();
  engine.frame(0.01f);  // no step due yet
  EXPECT_EQ(calls, (std::vector<std::string>{"a:frame", "a:after"}));
  calls.clear();
  engine.frame(0.01f);  // accumulated 0.02
  EXPECT_EQ(calls, (std::vector<std::string>{"a:step", "a:frame", "a:after"}));
}

// A component created inside a physics step (a spawn on contact) is set up before the next step;
// one created in the last step of a frame before that frame's per-frame calls.
TEST_F(LoopFixture, ComponentsCreatedInAStepAreSetUpBeforeTheNextStep) {
  struct Spawner : Recorder {
    LoopFixture* fixture = nullptr;
    int steps = 0;
    void onPhysicsStep() override {
      Recorder::onPhysicsStep();
      if (++steps <= 2) fixture->make("n" + std::to_string(steps));
    }
  };
  Node& n = engine.createNode("s");
  auto sp = std::make_unique<Spawner>();
  sp->out = &calls;
  sp->tag = "s";
  sp->fixture = this;
  n.addComponent(std::move(sp));
  engine.frame(0.04f);
  std::vector<std::string> expect = {"s:create",  "s:enable", "s:first", "s:step",    "n1:create",
                                     "n1:enable", "n1:first", "s:step",  "n2:create", "n2:enable",
                                     "n1:step",   "n2:first", "s:frame", "n1:frame",  "n2:frame",
                                     "s:after",   "n1:after", "n2:after"};
  EXPECT_EQ(calls, expect);
}

TEST_F(LoopFixture, InactiveNodeDefersCreateAndDeactivationDisables) {
  Recorder& r = make("b", nullptr, false);
  EXPECT_TRUE(calls.empty());
  r.node().setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:create", "b:enable"}));
  calls.clear();
  r.node().setActive(false);
  engine.frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:disable"}));
  calls.clear();
  r.node().setActive(true);
  engine.frame(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:enable", "b:first", "b:step", "b:frame", "b:after"}));
}

// Switched on and off between frames (a pooled instance spawned and returned at once, frame after
// frame): one first-frame call, at the first frame it is live for, in the order of first activation.
TEST_F(LoopFixture, FirstFrameOnceInTheOrderOfFirstActivation) {
  Recorder& a = make("a", nullptr, false);
  Recorder& b = make("b", nullptr, false);
  Recorder& c = make("c", nullptr, false);
  auto firsts = [&] {
    std::vector<std::string> out;
    for (auto& call : calls)
      if (call.ends_with(":first")) out.push_back(call);
    calls.clear();
    return out;
  };
  a.node().setActive(true);
  b.node().setActive(true);
  a.node().setActive(false);
  a.node().setActive(true);
  engine.frame(0.01f);
  EXPECT_EQ(firsts(), (std::vector<std::string>{"a:first", "b:first"}));
  for (int i = 0; i < 3; ++i) {
    c.node().setActive(true);
    c.node().setActive(false);
    engine.frame(0.01f);
  }
  EXPECT_TRUE(firsts().empty());
  c.node().setActive(true);
  engine.frame(0.01f);
  engine.frame(0.01f);
  EXPECT_EQ(firsts(), (std::vector<std::string>{"c:first"}));
}

TEST_F(LoopFixture, DestructionIsDeferredToFrameEnd) {
  Recorder& r = make("c");
  Ref<Node> ref(r.node());
  engine.frame(0.01f);
  calls.clear();
  r.node().destroy();
  EXPECT_TRUE(ref);  // still there until the frame ends
  engine.frame(0.01f);
  EXPECT_FALSE(ref);
  // It still takes part in the frame in which it was destroyed.
  EXPECT_EQ(calls, (std::vector<std::string>{"c:step", "c:frame", "c:after", "c:disable", "c:destroy"}));
}

TEST_F(LoopFixture, SequenceRunsEagerlyAndWaitsScaledAndUnscaledTime) {
  Recorder& r = make("s");
  std::vector<std::string> seq;
  auto body = [&]() -> Sequence {
    seq.push_back("start");
    co_await WaitSeconds{0.5f};
    seq.push_back("scaled");
    co_await WaitSecondsRealtime{0.5f};
    seq.push_back("unscaled");
  };
  engine.time().timeScale = 0.5f;
  r.startSequence(body());
  EXPECT_EQ(seq, (std::vector<std::string>{"start"}));
  for (int i = 0; i < 59; ++i) engine.frame(0.5f / 30);  // 0.983 s real, 0.49 s scaled
  EXPECT_EQ(seq.size(), 1u);
  for (int i = 0; i < 2; ++i) engine.frame(0.5f / 30);
  EXPECT_EQ(seq.size(), 2u);
  for (int i = 0; i < 28; ++i) engine.frame(0.5f / 30);
  EXPECT_EQ(seq.size(), 2u);
  for (int i = 0; i < 3; ++i) engine.frame(0.5f / 30);
  EXPECT_EQ(seq.size(), 3u);
}

TEST_F(LoopFixture, SequenceEndsWithItsComponentAndCanBeStopped) {
  Recorder& r = make("t");
  int ticks = 0;
  auto body = [&]() -> Sequence {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  SequenceHandle h = r.startSequence(body());
  engine.frame(0.01f);
  engine.frame(0.01f);
  EXPECT_EQ(ticks, 3);
  r.node().setActive(false);
  engine.frame(0.01f);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(h.running());
  r.node().setActive(true);
  SequenceHandle h2 = r.startSequence(body());
  h2.stop();
  engine.frame(0.01f);
  EXPECT_EQ(ticks, 4);
}

}  // namespace
}  // namespace ra

namespace ra {
namespace {

// A component created with its subtree sees every node below it active already.
struct ChildProbe : Component {
  bool sawChildActive = false;
  void onCreate() override { sawChildActive = node().child(0)->activeInHierarchy(); }
};

TEST(ActivationTest, CreateHookSeesTheWholeSubtreeActive) {
  Engine engine;
  Node& parent = engine.createNode("P", nullptr, false);
  parent.createChild("C");
  auto& probe = parent.addComponent<ChildProbe>();
  parent.setActive(true);
  EXPECT_TRUE(probe.sawChildActive);
}

// Records the order in which the nodes of one activation get their enable and disable calls.
struct OrderProbe : Component {
  std::vector<std::string>* out = nullptr;
  void onEnable() override { out->push_back("+" + node().name); }
  void onDisable() override { out->push_back("-" + node().name); }
};

TEST(ActivationTest, EveryNodeOfALargeSubtreeGetsItsCallsInHierarchyOrder) {
  // Deep and wide enough that the flipped nodes outgrow any small list kept for the usual case.
  Engine engine;
  std::vector<std::string> calls, expect;
  Node& root = engine.createNode("R", nullptr, false);
  std::vector<Node*> level{&root};
  for (int depth = 0; depth < 3; ++depth) {
    std::vector<Node*> next;
    for (Node* n : level)
      for (int i = 0; i < 3; ++i) next.push_back(&n->createChild(n->name + std::to_string(i)));
    level = next;
  }
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->addComponent<OrderProbe>().out = &calls;
    expect.push_back("+" + n->name);
    for (int i = n->childCount() - 1; i >= 0; --i) stack.push_back(n->child(i));
  }
  root.setActive(true);
  EXPECT_EQ(expect.size(), 40u);
  EXPECT_EQ(calls, expect);
  calls.clear();
  root.setActive(false);
  for (auto& e : expect) e[0] = '-';
  EXPECT_EQ(calls, expect);
}

}  // namespace
}  // namespace ra

namespace ra {
namespace {

// Each overrides one per-step hook and leaves the others as the defaults, which the engine stops
// calling once seen; the overridden one must keep coming whatever happens to the live list.
struct Counts {
  int frame = 0, after = 0, step = 0;
};
struct FrameOnly : Component {
  Counts* n = nullptr;
  void onFrame() override { ++n->frame; }
};
struct AfterOnly : Component {
  Counts* n = nullptr;
  void onAfterFrame() override { ++n->after; }
};
struct StepOnly : Component {
  Counts* n = nullptr;
  void onPhysicsStep() override { ++n->step; }
};
// Turns another component on from inside its own per-frame call.
struct Enabler : Component {
  Component* other = nullptr;
  void onFrame() override { other->setEnabled(true); }
};

TEST(HookSkipTest, OverriddenHooksKeepComingThroughHolesReEnablingAndLateAdds) {
  Engine engine;
  const float step = engine.time().fixedDeltaTime;  // one physics step a frame
  Counts c;
  Node& doomed = engine.createNode("Doomed");
  doomed.addComponent<FrameOnly>().n = &c;  // destroyed below: leaves a hole before the others
  Node& node = engine.createNode("N");
  auto& frame = node.addComponent<FrameOnly>();
  auto& after = node.addComponent<AfterOnly>();
  auto& stepper = node.addComponent<StepOnly>();
  Counts own;
  frame.n = after.n = stepper.n = &own;
  for (int i = 0; i < 3; ++i) engine.frame(step);
  EXPECT_EQ(own.frame, 3);
  EXPECT_EQ(own.after, 3);
  EXPECT_EQ(own.step, 3);

  doomed.destroy();
  after.setEnabled(false);
  engine.frame(step);
  after.setEnabled(true);
  // Enabled during a walk: called from the next walk on, with its hooks learnt afresh.
  auto& late = node.addComponent<AfterOnly>();
  Counts lateCounts;
  late.n = &lateCounts;
  late.setEnabled(false);
  node.addComponent<Enabler>().other = &late;
  for (int i = 0; i < 3; ++i) engine.frame(step);
  EXPECT_EQ(own.frame, 7);
  EXPECT_EQ(own.after, 6);  // the disabled frame missed
  EXPECT_EQ(own.step, 7);
  EXPECT_EQ(c.frame, 4);           // destroyed at the end of the frame it was asked in
  EXPECT_EQ(lateCounts.after, 3);  // enabled in the first walk, before the after-frame walk
}

}  // namespace
}  // namespace ra

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

namespace ra {
namespace {

struct Plain : Component {};

TEST(RefTest, ReadsMissingOnceNodeOrComponentIsDestroyed) {
  Engine engine;
  Node& n = engine.createNode("N");
  Node& child = n.createChild("C");
  Plain& p = child.addComponent<Plain>();
  Ref<Node> rn(n), rc(child);
  Ref<Plain> rp(p);
  Ref<Component> asBase = rp;
  n.destroy();
  engine.frame(0.01f);
  EXPECT_FALSE(rn);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(rp.get(), nullptr);
  EXPECT_TRUE(rp.wasSet());
}

TEST(RefTest, DestroyingOnlyAComponentKeepsItsNode) {
  Engine engine;
  Node& n = engine.createNode("N");
  Plain& p = n.addComponent<Plain>();
  Ref<Plain> rp(p);
  p.destroy();
  EXPECT_EQ(n.getComponent<Plain>(), nullptr);  // gone for lookups at once
  engine.frame(0.01f);
  EXPECT_FALSE(rp);
  EXPECT_EQ(n.componentCount(), 0);
}

struct SeqFixture : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  Plain& owner = engine.createNode("Owner").addComponent<Plain>();
};

TEST_F(SeqFixture, OneCachedWaitServesManySequences) {
  const WaitSeconds wait{0.1f};
  int done = 0;
  auto body = [&]() -> Sequence {
    co_await wait;
    ++done;
  };
  for (int i = 0; i < 3; ++i) owner.startSequence(body());
  for (int i = 0; i < 5; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(done, 0);
  for (int i = 0; i < 2; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(done, 3);
}

// Frames of a quarter second (exact in binary): waits that end exactly on a frame's time resume in
// that frame, and all of them in the order they began waiting, whether a wait was kept from an
// earlier frame, began inside another resume or began between frames.
TEST_F(SeqFixture, WaitsEndingOnAFrameTimeResumeThenInTheOrderTheyBegan) {
  auto wait = [&](std::string name, float seconds) -> Sequence {
    co_await WaitSeconds{seconds};
    log.push_back(name);
  };
  auto twoWaits = [&]() -> Sequence {
    co_await WaitSeconds{0.25f};
    log.push_back("D first");
    co_await WaitSeconds{0.5f};  // begins inside frame 1's resumes
    log.push_back("D");
  };
  owner.startSequence(wait("A", 0.75f));  // kept through frames 1 and 2
  owner.startSequence(twoWaits());
  engine.frame(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"D first"})) << "a wait of 0.25 s ends on the first frame's time";
  owner.startSequence(wait("B", 0.5f));  // between frames 1 and 2
  engine.frame(0.25f);
  owner.startSequence(wait("C", 0.25f));  // between frames 2 and 3
  EXPECT_EQ(log.size(), 1u);
  engine.frame(0.25f);  // time 0.75: every wait ends now
  EXPECT_EQ(log, (std::vector<std::string>{"D first", "A", "D", "B", "C"}));
}

// A wait that begins inside a frame (in a component's per-frame call, or inside another sequence's
// resume) resumes in a later frame even when it is due at once: a zero wait, a condition that holds
// from its second look on, the next frame. Each kind, from each place, resumes one frame later.
struct WaitStarter : Component {
  std::function<Sequence()> make;
  void onFrame() override {
    if (make) startSequence(std::exchange(make, nullptr)());
  }
};

TEST_F(SeqFixture, AWaitBegunInsideAFrameResumesInALaterFrame) {
  int resumedIn = 0;
  auto mark = [&] { resumedIn = engine.time().frameCount; };
  using Kind = std::function<Sequence(bool)>;
  const std::pair<const char*, Kind> kinds[] = {
      {"next frame", [&](bool first) -> Sequence { if (first) co_await NextFrame{}; co_await NextFrame{}; mark(); }},
      {"zero seconds", [&](bool first) -> Sequence { if (first) co_await NextFrame{}; co_await WaitSeconds{0}; mark(); }},
      {"zero real seconds",
       [&](bool first) -> Sequence { if (first) co_await NextFrame{}; co_await WaitSecondsRealtime{0}; mark(); }},
      {"a condition true from its second look", [&](bool first) -> Sequence {
         if (first) co_await NextFrame{};
         int looks = 0;
         co_await WaitUntil{[&looks] { return ++looks > 1; }};
         mark();
       }},
  };
  for (const auto& [name, kind] : kinds) {
    for (bool inAResume : {false, true}) {
      resumedIn = 0;
      const int begun = engine.time().frameCount + 1;
      auto& starter = owner.node().addComponent<WaitStarter>();
      if (inAResume)
        owner.startSequence(kind(true));  // its wait begins among the next frame's resumes
      else
        starter.make = [&kind = kind] { return kind(false); };  // begins in the next frame's per-frame calls
      for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
      EXPECT_EQ(resumedIn, begun + 1) << name << (inAResume ? ", begun in a resume" : ", begun in a per-frame call");
      starter.destroy();
    }
  }
}

TEST_F(SeqFixture, PhysicsStepWaitResumesAfterTheStep) {
  auto body = [&]() -> Sequence {
    log.push_back("start");
    co_await NextPhysicsStep{};
    log.push_back(engine.time().inPhysicsStep ? "in step" : "outside");
  };
  owner.startSequence(body());
  engine.frame(0.01f);  // no step due
  EXPECT_EQ(log.size(), 1u);
  engine.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "in step"}));
}

// A step wait keeps only the low half of the step count: it still resumes after the step that
// carries the count past that half, and not before.
TEST_F(SeqFixture, PhysicsStepWaitResumesAcrossTheCountsLowHalfWrapping) {
  Scheduler& scheduler = engine.scheduler();
  const int64_t last = (int64_t(1) << 32) - 1;
  scheduler.setClocks(1, last, 0, 0);
  auto body = [&]() -> Sequence {
    co_await NextPhysicsStep{};
    log.push_back("resumed");
  };
  owner.startSequence(body());
  scheduler.resumePhysics(last);
  EXPECT_TRUE(log.empty()) << "registered in this step";
  scheduler.resumePhysics(last + 1);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(SeqFixture, AwaitingAnotherSequenceResumesWhenItEndsOrStops) {
  auto inner = [&]() -> Sequence {
    co_await WaitSeconds{10};
    log.push_back("inner done");
  };
  SequenceHandle h = owner.startSequence(inner());
  auto outer = [&]() -> Sequence {
    co_await WaitSequence{h};
    log.push_back("outer resumed");
  };
  owner.startSequence(outer());
  engine.frame(0.01f);
  EXPECT_TRUE(log.empty());
  h.stop();
  EXPECT_EQ(log, (std::vector<std::string>{"outer resumed"}));
}

TEST_F(SeqFixture, ASequenceThatDisablesItsOwnerEndsCleanly) {
  auto body = [&]() -> Sequence {
    log.push_back("a");
    owner.node().setActive(false);
    log.push_back("b");  // the current part finishes; no later part runs
    co_await NextFrame{};
    log.push_back("never");
  };
  owner.startSequence(body());
  engine.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(owner.runningSequenceCount(), 0u);
}

// Ended sequences give their state's place to later ones: an old handle must neither see nor
// stop the sequence that took the place over, nor make a waiter wait for it.
TEST_F(SeqFixture, AHandleToAnEndedSequenceNeverReachesTheOneInItsPlace) {
  auto quick = [&]() -> Sequence { co_return; };
  auto slow = [&]() -> Sequence {
    co_await WaitSeconds{10};
    log.push_back("slow done");
  };
  SequenceHandle old = owner.startSequence(quick());
  EXPECT_FALSE(old.running());
  SequenceHandle fresh = owner.startSequence(slow());  // lets go of the ended one first
  old.stop();
  EXPECT_TRUE(fresh.running());
  auto waiter = [&]() -> Sequence {
    co_await WaitSequence{old};
    log.push_back("not held up");
  };
  owner.startSequence(waiter());
  EXPECT_EQ(log, (std::vector<std::string>{"not held up"}));
  fresh.stop();
  EXPECT_FALSE(fresh.running());
}

// A sequence that unloads the scene destroys its own owner while it runs: the part finishes,
// nothing later runs, and the sequences started afterwards are unharmed.
TEST(SequenceOwnerTest, ASequenceWhoseOwnerGoesWhileItRunsEndsAfterItsPart) {
  std::vector<std::string> log;
  Engine engine;
  Plain& doomed = engine.createNode("Doomed").addComponent<Plain>();
  Plain& kept = engine.createNode("Kept").addComponent<Plain>();
  kept.node().keepAcrossLoads();
  auto unloads = [&]() -> Sequence {
    co_await NextFrame{};
    log.push_back("unloading");
    engine.unloadScene();
    log.push_back("after unload");
    co_await NextFrame{};
    log.push_back("never");
  };
  auto ticks = [&]() -> Sequence {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  };
  doomed.startSequence(unloads());
  engine.frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"unloading", "after unload"}));
  SequenceHandle h = kept.startSequence(ticks());
  engine.frame(0.01f);
  engine.frame(0.01f);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_TRUE(h.running());
}

TEST(SequenceOwnerTest, AHandleOutlivingItsEngineReadsAsEnded) {
  SequenceHandle h;
  {
    Engine engine;
    Plain& p = engine.createNode("N").addComponent<Plain>();
    auto body = [&]() -> Sequence {
      for (;;) co_await NextFrame{};
    };
    h = p.startSequence(body());
    EXPECT_TRUE(h.running());
  }
  EXPECT_FALSE(h.running());
  h.stop();  // a no-op, not a touch of freed memory
}

TEST_F(SeqFixture, StartingOnAnInactiveComponentIsRefusedWithAnError) {
  LogCapture cap;
  owner.setEnabled(false);
  auto body = [&]() -> Sequence {
    log.push_back("ran");
    co_return;
  };
  SequenceHandle h = owner.startSequence(body());
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(cap.count("couldn't be started"), 1);
}

TEST(StaticEventTest, HandlersMayRemoveThemselvesAndOthersDuringARaise) {
  StaticEvent ev;
  std::vector<int> calls;
  int second = 0;
  int first = ev.add([&] {
    calls.push_back(1);
    ev.remove(second);
  });
  second = ev.add([&] { calls.push_back(2); });
  ev.add([&] {
    calls.push_back(3);
    ev.add([&] { calls.push_back(4); });  // waits for the next raise
  });
  ev.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  ev.remove(first);
  calls.clear();
  ev.raise();
  EXPECT_EQ(calls, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace ra

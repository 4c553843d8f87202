// Clips, controllers and the animator component: sampling, loading errors, triggers and fades.
#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace ra {
namespace {

using nlohmann::json;

// Total angle away from the identity rotation, not a reading about one named axis. It can stand
// for the z angle here because the clips turn Arm about z alone and stay between 0 and 90 degrees.
float zAngle(const Node& n) { return Quaternion::angle(Quaternion::identity(), n.localRotation()); }

// Turns an inline JSON document into the shared, read-only clip that controller states hold, so
// each test can state its keys next to its expectations.
std::shared_ptr<const AnimationClip> clip(const json& doc) {
  auto c = AnimationClip::fromJson(doc, "test.clip.json");
  EXPECT_TRUE(c.ok()) << (c.ok() ? "" : c.error().message);
  return std::make_shared<const AnimationClip>(*c);
}

// Arm at 0 degrees in Idle, at 90 in Spread; Leg is animated only by Spread.
std::shared_ptr<const AnimatorController> twoStates(float fade) {
  AnimatorController c;
  c.defaultState = "Idle";
  // One key at time 0 makes a constant pose: Arm rests at 0 however far Idle has run.
  c.states.push_back(
      {"Idle",
       clip({{"length", 1},
             {"loop", true},
             {"tracks", {{{"node", "Arm"}, {"rotation", {{{"time", 0}, {"euler", {0, 0, 0}}}}}}}}}),
       1});
  // Arm is constant at 90, so its angle shows the fade weight alone, while Leg slides from y -1 to
  // -2 over the second and so shows how far the clip has played.
  c.states.push_back(
      {"Spread",
       clip({{"length", 1},
             {"tracks",
              {{{"node", "Arm"}, {"rotation", {{{"time", 0}, {"euler", {0, 0, 90}}}}}},
               {{"node", "Leg"},
                {"position",
                 {{{"time", 0}, {"position", {0, -1, 0}}}, {{"time", 1}, {"position", {0, -2, 0}}}}}}}}}),
       1});
  // The empty from ties a transition to no particular state, so either trigger can fire wherever
  // the controller stands.
  c.transitions.push_back({"Spread", "", "Spread", fade});
  c.transitions.push_back({"Idle", "", "Idle", fade});
  // A controller built in code skips the name check made when a file is read, so it is asked for
  // here.
  EXPECT_TRUE(c.namesAgree());
  return std::make_shared<const AnimatorController>(std::move(c));
}

// The node names must match the clips' track names, Arm and Leg, for the tracks to find them. The
// engine is declared first because the references below are initialised from it in declaration
// order.
struct AnimatorFixture : ::testing::Test {
  Engine engine;
  Node& root = engine.createNode("Character");
  Node& arm = root.createChild("Arm");
  Node& leg = root.createChild("Leg");
  Animator& anim = root.addComponent<Animator>();
  void frames(int n) {
    // Fixed steps of 0.02 s let the tests count fade time in frames: 25 frames make a 0.5 s fade.
    for (int i = 0; i < n; ++i) engine.frame(0.02f);
  }
};

TEST(AnimationClip, SamplesLinearlyAndHoldsOutsideTheKeys) {
  auto c =
      clip({{"loop", true},
            {"tracks",
             {{{"node", "A"},
               {"position", {{{"time", 0}, {"position", {0, 0, 0}}}, {{"time", 2}, {"position", {4, 0, 0}}}}},
               {"rotation", {{{"time", 0}, {"euler", {0, 0, 0}}}, {{"time", 2}, {"euler", {0, 0, 90}}}}}}}}});
  EXPECT_FLOAT_EQ(c->length, 2);  // defaults to the last key
  const ClipTrack& t = c->tracks[0];
  // A quarter of the way between the keys: 4 * 0.5 / 2 = 1. Times -1 and 5 lie outside the keys
  // and give the end values.
  EXPECT_NEAR(t.samplePosition(0.5f).x, 1, 1e-5f);
  EXPECT_NEAR(t.samplePosition(-1).x, 0, 1e-5f);
  EXPECT_NEAR(t.samplePosition(5).x, 4, 1e-5f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), t.sampleRotation(1)), 45, 1e-2f);
  // Looping wraps 2.5 to 2.5 - 2 = 0.5; the copy with loop off stays at the end, 2.
  EXPECT_NEAR(c->wrapTime(2.5f), 0.5f, 1e-5f);
  AnimationClip once = *c;
  once.loop = false;
  EXPECT_NEAR(once.wrapTime(2.5f), 2, 1e-5f);
}

// Each document is refused with a message that starts, after the file name, with the place at
// fault. For ordering and duplicates that is the later entry: key times 1 then 0.5 blame key 1,
// and a second track for node A blames track 1.
TEST(AnimationClip, BadDocumentsNameThePointer) {
  struct Case {
    json doc;
    const char* pointer;
  } cases[] = {
      {json::array(), "/: expected"},
      {{{"tracks", 3}}, "/tracks: expected"},
      {{{"tracks", {{{"rotation", json::array()}}}}}, "/tracks/0: expected"},
      {{{"tracks", {{{"node", "A"}, {"rotation", {{{"time", 0}, {"euler", {0, 1}}}}}}}}},
       "/tracks/0/rotation/0/euler"},
      {{{"tracks",
         {{{"node", "A"},
           {"position",
            {{{"time", 1}, {"position", {0, 0, 0}}}, {{"time", 0.5}, {"position", {0, 0, 0}}}}}}}}},
       "/tracks/0/position/1/time"},
      {{{"tracks", {{{"node", "A"}}, {{"node", "A"}}}}}, "/tracks/1/node"},
      {{{"loop", 1}, {"tracks", json::array()}}, "/loop"},
      {{{"length", -1}, {"tracks", json::array()}}, "/length"},
  };
  for (const Case& k : cases) {
    auto r = AnimationClip::fromJson(k.doc, "bad.clip.json");
    ASSERT_FALSE(r.ok()) << k.doc.dump();
    EXPECT_NE(r.error().message.find(std::string("bad.clip.json: ") + k.pointer), std::string::npos)
        << r.error().message;
  }
}

// A controller file whose names do not agree is refused where it is read, naming the place.
TEST(AnimatorController, FilesWithNamesThatDoNotAgreeAreRefused) {
  // The registry lookup below is dereferenced at once, so the types have to be registered first.
  registerAnimTypes();
  const json idle = {{"name", "Idle"}, {"clip", "anim/enemy_idle.clip.json"}};
  const json gun = {{"name", "Gun"}, {"clip", "anim/enemy_gun.clip.json"}};
  struct Case {
    json doc;
    const char* error;  // the start of the line after the file name
  } cases[] = {
      {{{"defaultState", "Nope"}, {"states", {idle}}},
       ": defaultState and each transition's from and to must name one of the states"},
      {{{"defaultState", "Idle"},
        {"states", {idle, gun}},
        {"transitions", {{{"trigger", "Go"}, {"from", "Missing"}, {"to", "Gun"}}}}},
       ": defaultState and each transition's from and to must name one of the states"},
      {{{"defaultState", "Idle"}, {"states", {idle}}, {"transitions", {{{"trigger", "Go"}, {"to", "Gun"}}}}},
       ": defaultState and each transition's from and to must name one of the states"},
      {{{"defaultState", "Idle"}, {"states", {idle, idle}}}, ": /states: must give each state its own name"},
      {{{"defaultState", "Idle"}, {"states", json::array()}}, ": /states: must list at least one state (got [])"},
      {{{"defaultState", "Idle"}, {"states", {{{"name", "Idle"}, {"clip", nullptr}}}}},
       ": /states/0/clip: must name a clip file (got null)"},
  };
  for (const Case& k : cases) {
    // A fresh context and controller for each case, so errors from one do not count in the next.
    LoadContext ctx("bad.controller.json");
    AnimatorController c;
    EXPECT_FALSE(codec::readObject(*Registry::instance().find("AnimatorController"), &c, k.doc, ctx));
    // One fault must give exactly one error. The assertion also guards the read of errors()[0]
    // that follows.
    ASSERT_EQ(ctx.errors().size(), 1u) << ctx.errorText();
    // The line after the file name starts with the case's text (a list's quoted value follows).
    EXPECT_EQ(ctx.errors()[0].substr(ctx.errors()[0].find(':')).rfind(k.error, 0), 0u) << ctx.errors()[0];
  }
}

TEST_F(AnimatorFixture, PlaysTheDefaultStateAfterTheUpdates) {
  // Starts Arm away from Idle's angle, so reading 0 afterwards proves that the clip posed it.
  arm.setLocalEulerAngles({0, 0, 30});
  anim.setController(twoStates(0.5f));
  frames(1);
  EXPECT_EQ(anim.currentState(), "Idle");
  EXPECT_NEAR(zAngle(arm), 0, 1e-3f);
  EXPECT_EQ(leg.localPosition(), Vector3::zero());  // not animated by Idle: rest pose
}

TEST_F(AnimatorFixture, TriggerCrossFadesToTheNewClip) {
  anim.setController(twoStates(0.5f));
  frames(1);
  anim.setTrigger("Spread");
  // The target state is current as soon as the trigger is set, before another frame runs; the fade
  // affects the pose, not the name.
  EXPECT_EQ(anim.currentState(), "Spread");
  EXPECT_TRUE(anim.inTransition());
  frames(13);  // 0.26 s into a 0.5 s fade
  // The weight is 0.26 / 0.5 = 0.52, giving about 46.8 degrees. One frame is worth 3.6 degrees, so
  // the tolerance of 1 catches a fade that is a frame off.
  EXPECT_NEAR(zAngle(arm), 90 * 0.52f, 1.0f);
  // 33 frames in total, 0.66 s, take the fade past its end and Leg to about -1.66.
  frames(20);
  EXPECT_FALSE(anim.inTransition());
  EXPECT_NEAR(zAngle(arm), 90, 1e-2f);
  EXPECT_LT(leg.localPosition().y, -1.5f);  // the Spread-only track plays too
  anim.setTrigger("Idle");
  frames(30);
  EXPECT_NEAR(zAngle(arm), 0, 1e-2f);
  EXPECT_NEAR(leg.localPosition().y, 0, 1e-4f);  // back to rest when the clip does not animate it
}

TEST_F(AnimatorFixture, TriggerDuringAFadeStartsFromTheShownPose) {
  anim.setController(twoStates(0.5f));
  frames(1);
  anim.setTrigger("Spread");
  // 0.24 s into the fade, Arm shows about 43 degrees, well away from both clips' own angles.
  frames(12);
  float shown = zAngle(arm);
  anim.setTrigger("Idle");
  frames(1);
  // One frame of the new fade weighs 0.04, so about 43.2 * 0.96 = 41.5 is expected; starting from
  // Spread's full pose would show about 86.
  EXPECT_NEAR(zAngle(arm), shown * (1 - 0.02f / 0.5f), 1.0f);  // no jump back to 0 or 90
}

TEST_F(AnimatorFixture, UnknownTriggerWarnsAndChangesNothing) {
  // With a fade of 0 the switch has no blend, so Arm stands at 90 before the unknown trigger
  // arrives.
  anim.setController(twoStates(0));
  frames(1);
  anim.setTrigger("Spread");
  frames(2);
  // Opened after the valid trigger, so the capture covers just the unknown one and the frames
  // after it, and a warning repeated per frame would break the count of 1.
  LogCapture log;
  anim.setTrigger("Dance");
  frames(2);
  EXPECT_EQ(anim.currentState(), "Spread");
  EXPECT_FALSE(anim.inTransition());
  EXPECT_NEAR(zAngle(arm), 90, 1e-2f);
  ASSERT_EQ(log.count("unknown trigger \"Dance\""), 1);
  EXPECT_EQ(log.lines()[0].kind, LogKind::Warning);
}

TEST_F(AnimatorFixture, RepeatedTriggerDoesNotRestartTheState) {
  anim.setController(twoStates(0));
  frames(1);
  anim.setTrigger("Spread");
  frames(10);
  float t = anim.stateTime();
  anim.setTrigger("Spread");
  // No frame runs between the two readings, so the time must be equal; a restart would have set it
  // back.
  EXPECT_FLOAT_EQ(anim.stateTime(), t);
}

TEST_F(AnimatorFixture, DisabledAnimatorDoesNotPose) {
  anim.setController(twoStates(0));
  frames(1);
  anim.setEnabled(false);
  // Set after disabling: an animator still posing would pull Arm back to Idle's 0 within the three
  // frames.
  arm.setLocalEulerAngles({0, 0, 10});
  frames(3);
  EXPECT_NEAR(zAngle(arm), 10, 1e-2f);
  // Disabling takes the animator off the system's list, though the component stays on its node.
  EXPECT_TRUE(engine.subsystem<AnimatorSystem>().animators().empty());
}

// The game's controllers load and carry the triggers their callers fire.
TEST(GameClips, ControllersLoadWithTheirTriggers) {
  registerAnimTypes();
  struct Case {
    const char* file;
    std::vector<const char*> triggers;
  } cases[] = {
      {"anim/enemy.controller.json", {"hasGun"}},
      {"anim/player.controller.json", {"Idle", "Spread", "Celebrate"}},
  };
  for (const Case& k : cases) {
    LoadContext ctx(k.file);
    auto c = loadAssetFile<AnimatorController>(k.file, ctx);
    ASSERT_TRUE(c) << ctx.errorText();
    for (const char* t : k.triggers) EXPECT_TRUE(c->knowsTrigger(t)) << k.file << " " << t;
    // A clip without tracks is a valid document but would move nothing, so loading alone does not
    // prove that a state animates.
    for (const auto& s : c->states) EXPECT_FALSE(s.clip->tracks.empty()) << s.name;
  }
}

}  // namespace
}  // namespace ra

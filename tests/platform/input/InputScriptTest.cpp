/*
 * Checks how a JSON input script becomes a list of events with optional session settings, and how
 * bad scripts are refused. Text goes to InputScript::parse with a name for the error messages,
 * while the load tests write files to the test temp directory and pass paths. Events depend on
 * earlier ones: times, the pointer's state and the fingers that are down carry over, so an event
 * that is fine alone can be wrong after another. The two tables of bad input expect a failed
 * Result whose message contains a given text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/input/InputScript.h"

namespace ra {
namespace {

using Kind = InputScript::Event::Kind;

TEST(InputScript, ParsesEveryKindOfEvent) {
  // Times may repeat, as the two events at 1.1 show, and positions are not held to a screen: the
  // last move to (-20, 99999) is accepted.
  Result<InputScript> s = InputScript::parse(R"([
    {"t": 0.5, "pointer": "down", "x": 540, "y": 900},
    {"t": 0.6, "pointer": "move", "x": 600, "y": 1000},
    {"t": 0.7, "pointer": "up"},
    {"t": 1.0, "key": "space", "action": "down"},
    {"t": 1.1, "key": "space", "action": "up"},
    {"t": 1.1, "button": 2, "action": "down"},
    {"t": 1.2, "touch": 0, "phase": "began", "x": 10, "y": 20},
    {"t": 1.3, "touch": 0, "phase": "ended"},
    {"t": 1.4, "pointer": "move", "x": -20, "y": 99999}
  ])",
                                             "input.json");
  ASSERT_TRUE(s.ok()) << s.error().message;
  const auto& e = s->events();
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0].kind, Kind::Pointer);
  EXPECT_EQ(e[0].pointer, PointerAction::Down);
  EXPECT_EQ(e[0].position, Vector2(540, 900));
  EXPECT_EQ(e[2].pointer, PointerAction::Up);
  EXPECT_EQ(e[2].position, Vector2(600, 1000));  // up without x, y keeps the last position
  EXPECT_EQ(e[3].kind, Kind::Key);
  EXPECT_EQ(e[3].key, "space");
  EXPECT_TRUE(e[3].down);
  EXPECT_FALSE(e[4].down);
  EXPECT_EQ(e[5].kind, Kind::Button);
  EXPECT_EQ(e[5].index, 2);
  EXPECT_EQ(e[6].kind, Kind::Touch);
  EXPECT_EQ(e[6].phase, TouchPhase::Began);
  EXPECT_EQ(e[7].phase, TouchPhase::Ended);
  // A touch carries its position over too: event 7 ends finger 0 without x and y and gets the (10,
  // 20) that event 6 began with.
  EXPECT_EQ(e[7].position, Vector2(10, 20));
  EXPECT_DOUBLE_EQ(e[8].t, 1.4);
}

// A recorded session keeps what it was started with; its text reads back to the same script.
TEST(InputScript, ARecordedSessionReadsBackFromItsOwnText) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed integer or a double on
  // the way would not keep. The two steps match "frames": 2, and the second event's time is their
  // sum, 0.0166666675 + 0.05 = 0.0666666675.
  Result<InputScript> s = InputScript::parse(R"({"scene": 3, "seed": 18446744073709551615,
    "screen": "540x960", "fps": 30, "frames": 2, "steps": [0.0166666675, 0.05],
    "events": [{"t": 0.05, "touch": 2, "phase": "began", "x": 1.5, "y": 2},
               {"t": 0.0666666675, "button": 1, "action": "down"}]})",
                                             "rec.json");
  ASSERT_TRUE(s.ok()) << s.error().message;
  const InputScript::Session& session = s->session();
  EXPECT_EQ(session.scene, 3);
  EXPECT_EQ(session.seed, 18446744073709551615u);
  EXPECT_EQ(session.screenWidth, 540);
  EXPECT_EQ(session.screenHeight, 960);
  EXPECT_EQ(session.fps, 30.0f);
  EXPECT_EQ(session.steps, (std::vector<float>{0.0166666675f, 0.05f}));
  ASSERT_EQ(s->events().size(), 2u);
  Result<InputScript> again = InputScript::parse(s->text(), "again.json");
  ASSERT_TRUE(again.ok()) << again.error().message;
  // Equal text after a second parse shows that the written form is stable. The checks after it
  // compare parsed values with no tolerance, so times and steps have to be written with enough
  // digits to read back exactly.
  EXPECT_EQ(again->text(), s->text());
  EXPECT_EQ(again->session().steps, session.steps);
  EXPECT_EQ(again->events()[1].t, s->events()[1].t);
  EXPECT_EQ(again->events()[0].position, Vector2(1.5f, 2));
  // A script without a session stays a plain list.
  Result<InputScript> plain = InputScript::parse(R"([{"t": 0, "key": "a", "action": "down"}])", "p.json");
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->text().front(), '[');
  EXPECT_EQ(InputScript::parse(plain->text(), "p.json")->events().size(), 1u);
}

TEST(InputScript, EmptyListIsAValidScript) {
  Result<InputScript> s = InputScript::parse("[]", "input.json");
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(s->events().empty());
}

TEST(InputScript, ErrorsNameTheFileTheEventAndTheField) {
  // The message is a part that the error has to contain, so some entries leave out the file name
  // or the end of the text.
  struct Case {
    const char* text;
    const char* message;
  };
  // Events are counted from 0. In the first entry the second line holds two spaces, the nine
  // characters of "pointer" in quotes, a colon and a space, so the stray brace is at column 14. An
  // x of 1e300 fits a double but not a float and fails the field check, while 1e999 overflows the
  // double and fails as JSON. Equal times pass, so of 0, 0.5, 0.5, 0.4 the fault is event 3.
  // Repeated keys are reported before an event's shape: the list with [] as event 1 still names
  // event 2.
  const Case cases[] = {
      {"[{\"t\": 0.5,\n  \"pointer\": }]", "input.json: line 2, column 14: invalid JSON"},
      {R"(1)", "input.json: the top level must be a list of events or a recorded session"},
      {R"({"t": 1})", "input.json: unknown field \"t\" (expected \"events\""},
      {R"({"seed": 1})", "input.json: \"events\" is required"},
      {R"({"events": {}})", "input.json: \"events\" must be a list of events"},
      {R"({"seed": -1, "events": []})", "input.json: \"seed\" must be a whole number from 0"},
      {R"({"scene": -2, "events": []})", "input.json: \"scene\" must be a build index >= 0 or a scene file"},
      {R"({"scene": "", "events": []})", "input.json: \"scene\" must be a build index >= 0 or a scene file"},
      {R"({"screen": "1080", "events": []})", "input.json: \"screen\" must be \"WIDTHxHEIGHT\""},
      {R"({"screen": "8x8", "events": []})", "input.json: \"screen\" must be \"WIDTHxHEIGHT\""},
      {R"({"fps": 0, "events": []})", "input.json: \"fps\" must be frames per second in 1..1000"},
      {R"({"frames": -1, "events": []})", "input.json: \"frames\" must be a frame count"},
      {R"({"steps": [0.1, -1], "events": []})", "input.json: \"steps\" 1: must be a finite number of seconds"},
      {R"({"steps": 0.1, "events": []})", "input.json: \"steps\" must be a list of time steps"},
      {R"({"frames": 2, "steps": [0.1], "events": []})",
       "input.json: \"frames\" is 2 but \"steps\" holds 1 time steps (one per frame)"},
      {R"({"store": [], "events": []})", "input.json: \"store\" must be an object of store keys"},
      {R"({"store": {"Coins": 1.5}, "events": []})", "input.json: \"store\" key \"Coins\": must be a whole number"},
      {R"({"store": {"Coins": 3000000000}, "events": []})", "input.json: \"store\" key \"Coins\": must be a whole number"},
      {R"({"events": [{"t": 0}]})", "input.json: event 0: needs one of"},
      {R"({"events": [{"t": 0, "t": 1}]})", "input.json: /events/0: the key \"t\" is given twice"},
      {R"([{"t": 0, "key": "a", "action": "down"}, 3])", "input.json: event 1: must be an object"},
      {R"([{"key": "a", "action": "down"}])", "input.json: event 0: \"t\" is required"},
      {R"([{"t": -0.1, "key": "a", "action": "down"}])",
       "input.json: event 0: \"t\" must be a finite number >= 0"},
      {R"([{"t": "1", "key": "a", "action": "down"}])", "event 0: \"t\" must be a finite number >= 0"},
      {R"([{"t": 0, "key": "a", "action": "down"}, {"t": 0.5, "key": "a", "action": "up"},
           {"t": 0.5, "key": "b", "action": "down"}, {"t": 0.4, "key": "b", "action": "up"}])",
       "input.json: event 3: \"t\" must be a number >= the previous event's time"},
      {R"([{"t": 0, "pointer": "press", "x": 1, "y": 1}])",
       "input.json: event 0: unknown pointer action \"press\""},
      {R"([{"t": 0, "key": "a", "action": "down"}, {"t": 1, "key": "spce", "action": "down"}])",
       "input.json: event 1: unknown key \"spce\""},
      {R"([{"t": 0, "pointer": "down", "x": "540", "y": 900}])",
       "input.json: event 0: \"x\" must be a finite number"},
      {R"([{"t": 0, "pointer": "down", "x": 1e300, "y": 900}])", "event 0: \"x\" must be a finite number"},
      {R"([{"t": 0, "pointer": "down", "x": 1e999, "y": 900}])",
       "input.json: invalid JSON: number overflow parsing '1e999'"},
      {R"([{"t": 0, "pointer": "down", "x": 1}])", "event 0: \"y\" is required with \"x\""},
      {R"([{"t": 0, "pointer": "up"}])", "event 0: \"x\" and \"y\" are required"},
      {R"([{"t": 0, "pointer": "down", "x": 1, "y": 1}, {"t": 1, "pointer": "down"}])",
       "event 1: pointer \"down\" while the pointer is already down"},
      {R"([{"t": 0, "pointer": "move", "x": 1, "y": 1}, {"t": 1, "pointer": "up"}])",
       "event 1: pointer \"up\" while the pointer is not down"},
      {R"([{"t": 0, "pointer": "move", "x": 1, "y": 1, "phase": "began"}])",
       "event 0: unknown field \"phase\""},
      {R"([{"t": 0}])", "event 0: needs one of \"pointer\", \"touch\", \"key\" or \"button\""},
      {R"([{"t": 0, "pointer": "move", "key": "a"}])", "event 0: has both \"pointer\" and \"key\""},
      {R"([{"t": 0, "key": "a"}])", "event 0: \"action\" is required"},
      {R"([{"t": 0, "key": "a", "action": "press"}])", "event 0: \"action\" must be \"down\" or \"up\""},
      {R"([{"t": 0, "button": 0, "action": "down"}])", "event 0: \"button\" must be 1 or 2"},
      {R"([{"t": 0, "touch": -1, "phase": "began", "x": 0, "y": 0}])",
       "event 0: \"touch\" must be a finger id"},
      {R"([{"t": 0, "touch": 0, "phase": "start", "x": 0, "y": 0}])",
       "event 0: unknown touch phase \"start\""},
      {R"([{"t": 0, "touch": 0, "phase": "began"}])",
       "event 0: \"x\" and \"y\" are required when a touch begins"},
      {R"([{"t": 0, "touch": 3, "phase": "moved", "x": 0, "y": 0}])", "event 0: touch 3 is not down"},
      {R"([{"t": 0, "touch": 3, "phase": "began", "x": 0, "y": 0},
           {"t": 0, "touch": 3, "phase": "began", "x": 0, "y": 0}])",
       "event 1: touch 3 began while it is already down"},
      {R"([{"t": 0, "key": "a", "action": "down"}, {"t": 1, "t": 0.5, "key": "a", "action": "up"}])",
       "input.json: event 1: the key \"t\" is given twice"},
      {R"([{"t": 0, "pointer": "down", "x": 1, "y": 2, "x": 3}])",
       "input.json: event 0: the key \"x\" is given twice"},
      {R"([{"t": 0, "key": "a", "action": "down", "action": "up"}])",
       "input.json: event 0: the key \"action\" is given twice"},
      {R"([{"t": 0, "key": "a", "action": "down"}, [], {"t": 0, "key": {"k": [1, {"a": 1, "a": 2}]}}])",
       "input.json: event 2: /key/k/1: the key \"a\" is given twice"},
      {R"({"events": 1, "events": 2})", "input.json: /: the key \"events\" is given twice"},
  };
  for (const Case& c : cases) {
    Result<InputScript> s = InputScript::parse(c.text, "input.json");
    // Reading the error needs a failed result, so a text that parses ends the whole test; a wrong
    // wording below is noted and the loop goes on.
    ASSERT_FALSE(s.ok()) << c.text;
    EXPECT_NE(s.error().message.find(c.message), std::string::npos)
        << "expected: " << c.message << "\n     got: " << s.error().message;
  }
}

// What is not a regular file (a device, a FIFO, a folder) or is too large is refused before it is
// read: /dev/urandom would otherwise be read until memory runs out.
TEST(InputScript, LoadRefusesWhatIsNotABoundedRegularFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::string dir = ::testing::TempDir() + "ra_input_script_kinds_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/pipe.json", big = dir + "/big.json", link = dir + "/link.json";
  // Nothing opens this pipe for writing, so an ordinary blocking open for reading would wait
  // forever; the loader has to refuse it without waiting for data.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    // The stream closes at the end of this block, so the file has its full size before it is
    // loaded.
    std::ofstream out(big, std::ios::binary);
    out << "[";
    std::string event = R"({"t": 0, "key": "a", "action": "down"},)";
    // Writes until the events alone pass the limit. One event is 39 bytes; with 16 MiB (16777216
    // bytes), n = 430185 gives 16777215, still within, so one more is written and the total is
    // 16777254.
    for (size_t n = 0; n * event.size() <= InputScript::kMaxBytes; ++n) out << event;
    // The last event has no trailing comma, so the text is well-formed JSON and its size is what
    // the loader objects to.
    out << R"({"t": 0, "key": "a", "action": "up"}])";
  }
  std::filesystem::create_symlink("/dev/urandom", link);
  struct Case {
    std::string path, message;
  };
  // For the link the message has to carry the path that was asked for, not the device it leads to.
  const Case cases[] = {
      {"/dev/urandom", "/dev/urandom: the input script must be a regular file"},
      {link, link + ": the input script must be a regular file"},
      {fifo, fifo + ": the input script must be a regular file"},
      {dir, dir + ": the input script must be a regular file"},
      {big, big + ": the input script is larger than 16 MiB"},
      {dir + "/missing.json", dir + "/missing.json: cannot open the input script: No such file or directory"},
  };
  for (const Case& c : cases) {
    Result<InputScript> s = InputScript::load(c.path);
    ASSERT_FALSE(s.ok()) << c.path;
    EXPECT_NE(s.error().message.find(c.message), std::string::npos)
        << "expected: " << c.message << "\n     got: " << s.error().message;
  }
  // Comes after the loop because the cases need these files; remove_all deletes the link itself
  // and does not follow it to the device.
  std::filesystem::remove_all(dir);
}

TEST(InputScript, LoadNamesThePath) {
  std::string path = ::testing::TempDir() + "ra_input_script_test.json";
  {
    std::ofstream out(path);
    out << R"([{"t": 0.25, "key": "escape", "action": "down"},)"
        << R"( {"t": 0.5, "key": "esc", "action": "up"}])";
  }
  Result<InputScript> s = InputScript::load(path);
  ASSERT_FALSE(s.ok());
  // Compared whole, not by substring: the path, the event and the key, with nothing before or
  // after.
  EXPECT_EQ(s.error().message, path + ": event 1: unknown key \"esc\"");
  std::remove(path.c_str());

  // The same path is loaded again now that the file has been deleted, so this time the failure is
  // in opening it.
  Result<InputScript> missing = InputScript::load(path);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find(path + ": cannot open"), std::string::npos);
}

}  // namespace
}  // namespace ra

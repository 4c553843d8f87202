// Axes in the project file are checked while it loads: the input layer asserts on what gets past.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/LoadContext.h"
#include "platform/data/ProjectSettings.h"
#include "platform/input/Input.h"

namespace ra {
namespace {

// Wraps an axes array in a project document that holds nothing else, so [] becomes {"axes": []},
// and returns what the context collected. The result of parse and the settings are dropped because
// these cases are about the text; an empty string means that no error was reported.
std::string parseError(const char* axesJson) {
  LoadContext ctx("project.json");
  ProjectSettings s;
  ProjectSettings::parse(Json::parse(std::string(R"({"axes": )") + axesJson + "}"), s, ctx);
  return ctx.errorText();
}

TEST(ProjectAxes, EveryBadAxisFieldIsReportedWithItsPointer) {
  struct Case {
    const char* axes;
    const char* error;
  };
  // Indexes count from zero, so "uup", the second positive key of the first axis, is
  // /axes/0/positiveKeys/1. A repeated name is reported at the later axis and names the earlier
  // one; the "V" between the two shows that more than neighbours are compared.
  const Case cases[] = {
      {R"([{"name": "Vertical", "negativeKeys": ["down"], "positiveKeys": ["up", "uup"]}])",
       "project.json: /axes/0/positiveKeys/1: unknown key name \"uup\""},
      {R"([{"name": "H", "positiveKeys": ["d"]}, {"name": "V", "negativeKeys": ["s", "x", "§"]}])",
       "project.json: /axes/1/negativeKeys/2: unknown key name \"§\""},
      {R"([{"name": "", "positiveKeys": ["d"]}])",
       "project.json: /axes/0/name: expected a non-empty axis name"},
      {R"([{"name": "H", "gravity": -1}])", "project.json: /axes/0/gravity: expected a number >= 0"},
      {R"([{"name": "H", "sensitivity": -0.5}])",
       "project.json: /axes/0/sensitivity: expected a number >= 0"},
      {R"([{"name": "H", "dead": 1}])", "project.json: /axes/0/dead: expected a number >= 0 and < 1"},
      {R"([{"name": "H", "positiveKeys": ["d"]}, {"name": "V"}, {"name": "H", "negativeKeys": ["a"]}])",
       "project.json: /axes/2/name: axis 0 is named \"H\" already"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseError(c.axes), c.error) << c.axes;
}

// Uses edge values that must pass: dead and gravity of 0, and an empty key list. The same parsed
// axes then go to the input layer, so the two sets of rules cannot drift apart unnoticed for these
// values.
TEST(ProjectAxes, AxesThatLoadAreAcceptedByTheInputLayer) {
  LoadContext ctx("project.json");
  ProjectSettings s;
  ASSERT_TRUE(ProjectSettings::parse(Json::parse(R"({"axes": [
      {"name": "Horizontal", "negativeKeys": ["left", "a"], "positiveKeys": ["right", "d"], "dead": 0},
      {"name": "Vertical", "negativeKeys": [], "positiveKeys": ["up"], "gravity": 0, "snap": false}]})"),
                                     s, ctx))
      << ctx.errorText();
  EXPECT_TRUE(validateAxes(s.axes).ok());
  Input input;
  input.setAxes(s.axes);
  EXPECT_TRUE(input.hasAxis("Vertical"));
}

}  // namespace
}  // namespace ra

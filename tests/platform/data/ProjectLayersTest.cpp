// Layers in the project file are found by name (scenes, masks, collision pairs), so each name and
// each index is given once; a project file that breaks that is refused with the place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/LoadContext.h"
#include "platform/data/ProjectSettings.h"

namespace ra {
namespace {

TEST(ProjectLayers, ANameOrIndexGivenTwiceIsRefusedWithItsPointer) {
  struct Case {
    const char* layers;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {R"({"0": "Default", "8": "Player", "9": "Enemy"})", ""},
      {R"({"0": "Default", "8": "Player", "9": "Player"})",
       "project.json: /layers/9: layer 8 is named \"Player\" already"},
      {R"({"0": "Default", "12": "Default"})",
       "project.json: /layers/12: layer 0 is named \"Default\" already"},
      {R"({"0": "Default", "08": "Player", "8": "Enemy"})",
       "project.json: /layers/08: expected a layer index 0 to 31 as key"},
  };
  for (const Case& c : cases) {
    LoadContext ctx("project.json");
    ProjectSettings s;
    ProjectSettings::parse(Json::parse(std::string(R"({"layers": )") + c.layers + "}"), s, ctx);
    EXPECT_EQ(ctx.errorText(), c.error) << c.layers;
  }
}

}  // namespace
}  // namespace ra

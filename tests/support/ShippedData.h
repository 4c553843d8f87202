// What the shipped data says about the level sequence, read from the files themselves so that a
// level added to the build list (and to LastLevelIndex) joins the tests that go through every
// level instead of breaking them.
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ra::test {

inline nlohmann::json readShippedJson(const std::string& relative) {
  std::ifstream in(std::string(RA_ASSETS_DIR) + "/" + relative);
  return nlohmann::json::parse(in);
}

/// The build list, by build index.
inline std::vector<std::string> shippedBuildList() {
  return readShippedJson("scenes/build.json").at("scenes").get<std::vector<std::string>>();
}

/// `LastLevelIndex` of the game manager that survives: the one the tutorial (build index 1, the
/// first scene with a game manager) brings, with that scene's overrides applied to the template.
inline int shippedLastLevelIndex() {
  const std::string kTemplate = "templates/game_manager.json";
  int value = -1;
  const nlohmann::json manager = readShippedJson(kTemplate);
  for (const auto& c : manager.at("root").value("components", nlohmann::json::array()))
    if (c.value("type", "") == "GameManager") value = c.value("LastLevelIndex", value);
  const nlohmann::json tutorial = readShippedJson(shippedBuildList().at(1));
  for (const auto& node : tutorial.at("nodes")) {
    if (node.value("template", "") != kTemplate) continue;
    for (const auto& o : node.value("overrides", nlohmann::json::array()))
      if (o.value("component", "") == "GameManager" && o.value("path", "") == "" &&
          o.at("fields").contains("LastLevelIndex"))
        value = o["fields"]["LastLevelIndex"].get<int>();
  }
  return value;
}

}  // namespace ra::test

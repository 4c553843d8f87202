// The JSON examples of docs/data-format.md are loaded the way the label after the block's language
// says ("```json scene"), so the docs cannot drift from what the loaders accept. A block without a
// label must at least be JSON (or JSON object members, a fragment of a file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Registration.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"
#include "platform/input/InputScript.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Example {
  int line = 0;  // of the opening fence
  std::string language, label, text;
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Fenced blocks, indented ones (inside a list item) included; the fence's indent is taken off.
std::vector<Example> examples(const std::string& doc) {
  std::vector<Example> out;
  std::istringstream lines(doc);
  std::string line;
  std::optional<Example> open;
  size_t indent = 0;
  for (int n = 1; std::getline(lines, line); ++n) {
    size_t start = line.find_first_not_of(' ');
    bool fence = start != std::string::npos && line.compare(start, 3, "```") == 0;
    if (open) {
      if (fence) {
        out.push_back(*open);
        open.reset();
      } else {
        open->text += (line.size() >= indent ? line.substr(indent) : std::string()) + "\n";
      }
    } else if (fence) {
      open = Example{n, "", "", ""};
      indent = start;
      std::istringstream info(line.substr(start + 3));
      info >> open->language >> open->label;
    }
  }
  return out;
}

json parseJson(const std::string& text) { return json::parse(text, nullptr, true, /*ignore_comments=*/true); }

class DocsExamples : public ::testing::Test {
 protected:
  void SetUp() override { registerAllTypes(); }
  void TearDown() override { AssetDatabase::instance().setRoot(RA_ASSETS_DIR); }

  // A scene, template or data asset written to a file outside the asset folder and checked as
  // `ropearm check FILE` would.
  std::string check(const json& content) {
    fs::path file = dir_.path() / ("example-" + std::to_string(++files_) + ".json");
    std::ofstream(file) << content.dump(2);
    CheckReport report = checkAllAssets({file.string()});
    return report.ok() ? "" : report.failures[0];
  }

  // Every key of the example's levels (the whole, a node, a component) is one a real dump writes.
  void checkDump(const json& example, const std::string& where) {
    if (!realDump_) {
      RunOptions o;
      o.quiet = true;
      o.savePath = (dir_.path() / "save").string();
      o.scene = 2;
      o.frames = 1;
      o.dumpFile = (dir_.path() / "dump.json").string();
      GameSession session(o);
      ASSERT_TRUE(session.start());
      session.frame();
      ASSERT_TRUE(session.writeDump());
      realDump_ = json::parse(readFile(o.dumpFile));
    }
    const json& real = *realDump_;
    const auto keysIn = [&](const json& e, const json& r, const std::string& what) {
      for (const auto& [key, value] : e.items())
        EXPECT_TRUE(r.contains(key)) << where << ": " << what << " \"" << key << "\"";
    };
    keysIn(example, real, "dump key");
    keysIn(example["scene"], real["scene"], "scene key");
    const json* component = nullptr;
    for (const json& n : real["nodes"])
      if (!n["components"].empty()) component = &n["components"][0];
    ASSERT_NE(component, nullptr);
    keysIn(example["nodes"][0], real["nodes"][0], "node key");
    keysIn(example["nodes"][0]["components"][0], *component, "component key");
  }

  // What is wrong with the example as its label says to load it; empty when it loads.
  std::string problem(const Example& e, const std::string& where) {
    if (e.label == "input-script") {
      auto script = InputScript::parse(e.text, where);
      return script ? "" : script.error().message;
    }
    json j;
    try {
      j = parseJson(e.text);
    } catch (const json::exception& ex) {
      // An unlabelled fragment may be members of an object ("Effect": {...}).
      if (!e.label.empty()) return ex.what();
      try {
        parseJson("{" + e.text + "}");
      } catch (const json::exception&) {
        return "neither JSON nor object members: " + std::string(ex.what());
      }
      return "";
    }
    if (e.label.empty()) return "";
    if (e.label == "scene" || e.label == "template" || e.label == "asset") return check(j);
    if (e.label == "node") return check(json{{"name", "Docs example"}, {"nodes", json::array({j})}});
    if (e.label == "build-list") {
      for (const json& scene : j["scenes"])
        if (!fs::is_regular_file(fs::path(RA_ASSETS_DIR) / scene.get<std::string>()))
          return "no scene " + scene.dump();
      return "";
    }
    if (e.label == "dump") {
      checkDump(j, where);
      return "";
    }
    return "unknown label \"" + e.label +
           "\" (scene, template, asset, node, build-list, dump or input-script)";
  }

  test::TempFolder dir_;
  int files_ = 0;
  std::optional<json> realDump_;
};

TEST_F(DocsExamples, EveryJsonExampleOfTheDataFormatLoadsAsItsLabelSays) {
  const std::string doc = readFile(fs::path(RA_ASSETS_DIR) / ".." / "docs" / "data-format.md");
  ASSERT_FALSE(doc.empty());
  std::set<std::string> labels;
  for (const Example& e : examples(doc)) {
    if (e.language != "json" && e.language != "jsonc") continue;
    std::string where = "docs/data-format.md line " + std::to_string(e.line) + " (" + e.label + ")";
    EXPECT_EQ(problem(e, where), "") << where;
    labels.insert(e.label);
  }
  // The examples the page must keep: a lost label means a lost example.
  for (const char* label : {"scene", "template", "asset", "node", "build-list", "dump", "input-script"})
    EXPECT_TRUE(labels.count(label)) << "no \"" << label << "\" example left";
}

// The checker is not lenient: a stale example (the old override of the enemy) fails it.
TEST_F(DocsExamples, AStaleExampleFails) {
  Example stale{1, "jsonc", "node", R"({"template": "templates/enemy.json",
    "overrides": [{"path": "Head/Face", "component": "EnemyBrain", "fields": {"damageLimit": 40}}]})"};
  EXPECT_NE(problem(stale, "stale").find("Head/Face"), std::string::npos) << problem(stale, "stale");
  Example script{1, "json", "input-script", R"([{"t": 0, "pointer": "up", "x": 1, "y": 1}])"};
  EXPECT_NE(problem(script, "stale").find("not down"), std::string::npos);
  Example fragment{1, "json", "", R"("Effect": {"field": "launchScale"})"};
  EXPECT_EQ(problem(fragment, "fragment"), "");
  Example broken{1, "json", "", R"("Effect": {"field": })"};
  EXPECT_NE(problem(broken, "broken"), "");
}

}  // namespace
}  // namespace ra

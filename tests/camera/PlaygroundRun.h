// A scripted headless run of one playground scene, found in the build list by its file name (its
// build index changes as levels are added before it). Shared by the playground tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/SceneManager.h"
#include "../support/TempFolder.h"

namespace ra::test {

/// Build index of the scene file (e.g. "scenes/playground_rope.json"), -1 when it is not listed.
inline int buildIndexOf(const std::string& file) {
  std::ifstream in(std::string(RA_ASSETS_DIR) + "/scenes/build.json");
  nlohmann::json list = nlohmann::json::parse(in);
  const auto& scenes = list.at("scenes");
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get<std::string>() == file) return int(i);
  return -1;
}

class PlaygroundRun {
 public:
  /// A headless run of the scene file for `seconds`, driven by the input script text.
  PlaygroundRun(const std::string& file, const std::string& script, double seconds, const std::string& tag)
      : temp_("ropearm-playground-" + tag), folder_(temp_.path()) {
    std::ofstream(folder_ / "input.json") << script;
    RunOptions o;
    o.scene = buildIndexOf(file);
    o.inputFile = (folder_ / "input.json").string();
    o.seconds = seconds;
    o.seed = 3;
    o.savePath = (folder_ / "save").string();
    o.dumpFile = (folder_ / "dump.json").string();
    o.quiet = true;
    index_ = o.scene;
    session_ = std::make_unique<GameSession>(o);
  }
  ~PlaygroundRun() {
    session_.reset();
  }
  int index() const { return index_; }
  bool start() { return index_ > 0 && bool(session_->start()); }
  /// Runs frames until game time reaches t (seconds) or the run's length is over.
  void runTo(double t) {
    while (!session_->finished() && session_->engine().time().unscaledTime < t - 1e-6) session_->frame();
  }
  void runToEnd() {
    while (!session_->finished()) session_->frame();
  }
  std::string dump() {
    if (!session_->writeDump()) return {};
    std::ifstream in(folder_ / "dump.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  Engine& engine() { return session_->engine(); }
  Node& node(const std::string& path) {
    Node* n = engine().find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? *n : engine().createNode("missing");
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = node(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

 private:
  test::TempFolder temp_;
  std::filesystem::path folder_;
  std::unique_ptr<GameSession> session_;
  int index_ = -1;
};

/// Runs the playground twice with the same script; the dumps must match byte for byte.
inline void expectDeterministic(const std::string& file, const std::string& script, double seconds) {
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    // Named after the scene: test programs run in parallel.
    PlaygroundRun run(file, script, seconds, std::filesystem::path(file).stem().string() + std::to_string(i));
    ASSERT_TRUE(run.start());
    run.runToEnd();
    dumps[i] = run.dump();
  }
  EXPECT_GT(dumps[0].size(), 1000u);
  EXPECT_EQ(dumps[0], dumps[1]) << file;
}

}  // namespace ra::test

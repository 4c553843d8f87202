// An engine with the game's types registered, the asset root on this folder's fixtures, a palette
// built in code and a capture of the log, for the effects tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "effects/ColorsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Material.h"

namespace ra::test {

constexpr float kFrame = 1 / 60.0f;

inline Color red() { return {1, 0, 0, 1}; }
inline Color green() { return {0, 1, 0, 1}; }
inline Color blue() { return {0, 0, 1, 1}; }

class EffectsTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::pair<std::string, LogKind>> logs;

  void SetUp() override {
    registerAllTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
    listener_ = Log::addListener(
        [this](const std::string& m, const std::string&, LogKind k) { logs.emplace_back(m, k); });
  }
  void TearDown() override {
    Log::removeListener(listener_);
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }

  bool logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const auto& l) { return l.first == text; });
  }
  bool warned(const std::string& part) const {
    return std::any_of(logs.begin(), logs.end(), [&](const auto& l) {
      return l.second == LogKind::Warning && l.first.find(part) != std::string::npos;
    });
  }

  /// A palette manager with one material per colour (named m0, m1, ...) on a new node.
  ColorsManager& palette(const std::vector<Color>& colors) {
    Node& n = engine.createNode("Palette", nullptr, false);
    auto& cm = n.addComponent<ColorsManager>();
    for (size_t i = 0; i < colors.size(); ++i)
      cm.colorsInfo.emplace_back(Material::make(ShaderKind::Unlit, colors[i], "m" + std::to_string(i)),
                                 colors[i]);
    n.setActive(true);
    return cm;
  }

  void run(float seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.frame(kFrame);
  }

 private:
  int listener_ = 0;
};

}  // namespace ra::test

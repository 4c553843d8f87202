// An engine with the flow types registered, the small scene list of tests/flow/fixtures as its
// asset root (the start-up scene, five levels with a roster each, then a playground), SDK event files in a fresh temp folder and a level-screen rig built in code: the
// game manager with its level screen, a start overlay with a hint, a label, the buttons and
// panels, on a 1080 x 1920 screen.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/LevelRoster.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/Social.h"
#include "platform/store/StoreSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"
#include "../support/TempFolder.h"

namespace ra::test {

namespace fs = std::filesystem;
constexpr float kFrame = 1 / 60.0f;

/// The nodes of a level screen built in code.
struct Rig {
  Node* root = nullptr;
  GameManager* gm = nullptr;
  LevelUI* ui = nullptr;
  Node* overlay = nullptr;
  Node* hint = nullptr;
  Node* usualRetry = nullptr;
  Node* retry = nullptr;
  Node* next = nullptr;
  Node* completed = nullptr;
  Node* failed = nullptr;
  TextElement* label = nullptr;
  Node* hud = nullptr;
};

inline std::vector<nlohmann::json> readJsonLines(const fs::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class FlowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerFlowTypes();
    // The levels' roster stands in for the enemies' one, which the flow does not know.
    Registry::instance().component<LevelRoster>("LevelRoster");
    temp = std::make_unique<test::TempFolder>("ra-flow");
    dir = temp->path();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
    engine = std::make_unique<Engine>();
    engine->subsystem<Analytics>().setEventsFile(dir / "analytics.jsonl");
    engine->subsystem<Social>().setEventsFile(dir / "social.jsonl");
  }
  void TearDown() override {
    engine.reset();
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
    temp.reset();
  }

  SceneManager& scenes() { return engine->subsystem<SceneManager>(); }
  StoreSystem& store() { return engine->subsystem<StoreSystem>(); }
  Input& input() { return engine->subsystem<InputSystem>().input(); }
  Analytics& analytics() { return engine->subsystem<Analytics>(); }
  std::vector<nlohmann::json> analyticsEvents() { return readJsonLines(analytics().eventsFile()); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(kFrame);
  }
  /// Runs frames for this many seconds of unscaled time.
  void runFor(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
  void load(int index) { ASSERT_TRUE(scenes().loadSceneNow(index)); }

  static UIRect& rect(Node& n, Vector2 size, Vector2 at = {}) {
    UIRect& r = n.addComponent<UIRect>();
    r.setSize(size);
    r.setAnchoredPosition(at);
    return r;
  }
  static Node& panel(Node& parent, const char* name, Vector2 size, Vector2 at) {
    Node& n = parent.createChild(name);
    rect(n, size, at);
    n.addComponent<Image>();
    return n;
  }

  /// The start overlay is a 400 x 400 square at the screen centre (540, 960) on a canvas behind
  /// the HUD; the usual retry button sits over the overlay's centre on the HUD.
  Rig buildRig(const char* name = "GameManager", bool levelUIFirst = false) {
    Rig r;
    r.root = &engine->createNode(name, nullptr, false);
    if (levelUIFirst) r.ui = &r.root->addComponent<LevelUI>();
    r.gm = &r.root->addComponent<GameManager>();
    if (!levelUIFirst) r.ui = &r.root->addComponent<LevelUI>();

    Node& back = r.root->createChild("StartCanvas");
    back.addComponent<Canvas>().sortOrder = -1;
    r.overlay = &panel(back, "StartOverlay", {400, 400}, {});
    auto& caster = r.overlay->addComponent<GraphicRaycaster>();
    r.hint = &r.overlay->createChild("Hint");
    rect(*r.hint, {300, 80}, {0, -300});
    r.hint->addComponent<TextElement>().text = "tap to play";

    Node& hud = r.root->createChild("Canvas");
    r.hud = &hud;
    hud.addComponent<Canvas>();
    hud.addComponent<GraphicRaycaster>();
    Node& labelNode = hud.createChild("LevelLabel");
    rect(labelNode, {600, 120}, {0, 800});
    r.label = &labelNode.addComponent<TextElement>();
    r.usualRetry = &panel(hud, "Button_UsualRetry", {100, 100}, {0, 0});
    r.completed = &panel(hud, "ScreenLevelCompleted", {800, 400}, {0, 300});
    r.failed = &panel(hud, "ScreenLevelFailed", {800, 400}, {0, 300});
    r.next = &panel(hud, "Button_NextLevel", {300, 120}, {0, -400});
    r.retry = &panel(hud, "Button_Retry", {300, 120}, {0, -400});

    LevelUI& ui = *r.ui;
    ui.StartRaycaster = &caster;
    ui.Button_UsualRetry = r.usualRetry;
    ui.Button_Retry = r.retry;
    ui.Button_NextLevel = r.next;
    ui.ScreenLevelCompleted = r.completed;
    ui.ScreenLevelFailed = r.failed;
    ui.ControlsDisplay = r.hint;
    ui.LevelDisplay = r.label;
    r.root->setActive(true);
    return r;
  }

  void press(Vector2 at) { input().pushPointer(PointerAction::Down, at); }
  void move(Vector2 to) { input().pushPointer(PointerAction::Move, to); }
  void release(Vector2 at) { input().pushPointer(PointerAction::Up, at); }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<test::TempFolder> temp;
  fs::path dir;
};

/// Counts raises of a static event while alive.
struct EventCounter {
  explicit EventCounter(StaticEvent& e) : connection(e, [this] { ++count; }) {}
  int count = 0;
  EventConnection connection;
};

/// Inside the overlay and under the usual retry button, which lies in front of it.
inline const Vector2 kOverlayCentre{540, 960};
/// Inside the overlay with nothing in front of it.
inline const Vector2 kOverlayOnly{690, 960};
inline const Vector2 kOffOverlay{100, 100};

}  // namespace ra::test

// A shipped level played by a test's own finger: a headless session of one build index from a
// fresh store, one physics step per frame, touches pushed into the input layer the way a window
// or an input script pushes them, and lookups of the level's parts.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "debug/TeskUtilities.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSolver.h"
#include "rope/PlayerDragger.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/RopeHandLogic.h"
#include "../support/TempFolder.h"

namespace ra::test {

inline constexpr float kStepFrame = 0.02f;  // one physics step per frame

class PlayRun {
 public:
  PlayRun(const std::string& name, int scene) : folder_("ropearm-play-" + name) {
    RunOptions o;
    o.scene = scene;
    o.seconds = 1000;
    o.seed = 1;
    o.fps = 50;
    o.savePath = folder_.path().string();
    o.quiet = true;
    session_ = std::make_unique<GameSession>(o);
  }
  ~PlayRun() {
    session_.reset();
  }

  /// Starts the session and waits until the arm runs; false when either fails.
  bool start() {
    if (!session_->start()) return false;
    for (int i = 0; i < 100 && !(arm() && arm()->isInitialized); ++i) frame();
    return arm() && arm()->isInitialized;
  }
  Engine& engine() { return session_->engine(); }
  Input& input() { return engine().subsystem<InputSystem>().input(); }
  void frame() { session_->frame(kStepFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  template <class T>
  T* find() {
    auto all = engine().findAll<T>();
    return all.empty() ? nullptr : all.front();
  }
  RopeHandLogic* arm() { return find<RopeHandLogic>(); }
  Player_DragPointHandler* dragPoint() { return find<Player_DragPointHandler>(); }
  EnemiesHolder* roster() { return find<EnemiesHolder>(); }
  EnemyBrain* enemy(int i = 0) {
    EnemiesHolder* r = roster();
    return r && i < int(r->AllEnemyBrains.size()) ? r->AllEnemyBrains[size_t(i)].get() : nullptr;
  }

  Vector2 screenOf(Vector3 world) {
    Vector3 s = TeskUtilities::MainCamera()->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// Finger down (or moved, or up) at a screen point.
  void press(Vector2 at) { input().pushPointer(PointerAction::Down, at); }
  void moveTo(Vector2 at) { input().pushPointer(PointerAction::Move, at); }
  void lift(Vector2 at) { input().pushPointer(PointerAction::Up, at); }

  /// Presses on a world point and holds until the arm holds what is there (at most 3 s).
  bool grab(Vector3 world) {
    press(screenOf(world));
    for (int i = 0; i < 150 && !arm()->canDragObject; ++i) frame();
    frame();
    return arm()->canDragObject;
  }

 private:
  TempFolder folder_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace ra::test

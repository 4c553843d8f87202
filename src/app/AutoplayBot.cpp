#include "app/AutoplayBot.h"

#include <cmath>

#include "flow/LevelUI.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRect.h"

namespace ra {
namespace {

// Timings of one throw, in seconds of unscaled time: long enough for the arm to reach and hold,
// short enough that the swing is a flick.
constexpr double kReachTime = 0.7;
constexpr double kLiftTime = 0.25;
constexpr double kSlamTime = 0.12;
constexpr double kRecoverTime = 1.6;

// Living enemies are active roots tagged "Enemy"; a dead one deactivates itself.
void collectEnemies(Node& n, std::vector<Node*>& out) {
  if (!n.activeInHierarchy()) return;
  if (n.tag == "Enemy") {
    out.push_back(&n);
    return;
  }
  for (int i = 0; i < n.childCount(); ++i) collectEnemies(*n.child(i), out);
}

}  // namespace

bool AutoplayBot::screenPoint(Vector3 world, Vector2& out) const {
  Camera* cam = Camera::main(engine_);
  if (!cam) return false;
  Vector3 s = cam->worldToScreenPoint(world);
  if (s.z <= 0) return false;
  out = {s.x, s.y};
  return true;
}

bool AutoplayBot::nextLevelButton(Vector2& out) const {
  LevelUI* ui = LevelUI::ui.get();
  if (!ui || !ui->Button_NextLevel || !ui->Button_NextLevel->activeInHierarchy()) return false;
  UIRect* rect = ui->Button_NextLevel->getComponent<UIRect>();
  if (!rect) return false;
  out = rect->screenRect().center();
  return true;
}

Node* AutoplayBot::pickEnemy() const {
  std::vector<Node*> enemies;
  for (Node* r : engine_.sceneRoots()) collectEnemies(*r, enemies);
  if (enemies.empty()) return nullptr;
  // Rotate through the living enemies so one that cannot be reached does not stall the bot.
  return enemies[size_t(attempt_) % enemies.size()];
}

void AutoplayBot::pump(Input& input, double now) {
  if (now < waitUntil_) return;
  switch (phase_) {
    case Phase::Wait: choose(input, now); break;
    case Phase::Reach: reach(input, now); break;
    case Phase::Swing: swing(input, now); break;
    case Phase::Recover:
    case Phase::NextLevel: phase_ = Phase::Wait; break;
  }
}

void AutoplayBot::choose(Input& input, double now) {
  Vector2 button;
  if (nextLevelButton(button)) {
    input.pushPointer(PointerAction::Down, button);
    input.pushPointer(PointerAction::Up, button);
    ++levelsAdvanced_;
    phase_ = Phase::NextLevel;
    waitUntil_ = now + 1.0;
    return;
  }
  Node* enemy = pickEnemy();
  Vector2 at;
  if (!enemy || !screenPoint(enemy->position() + Vector3{0, 0.9f, 0}, at)) {
    waitUntil_ = now + 0.25;
    return;
  }
  target_ = enemy;
  grabAt_ = at;
  input.pushPointer(PointerAction::Down, at);
  phase_ = Phase::Reach;
  phaseStart_ = now;
}

void AutoplayBot::reach(Input& input, double now) {
  // Keep the finger on the enemy while the arm travels to it.
  Vector2 at = grabAt_;
  if (Node* n = target_.get(); n && n->activeInHierarchy()) screenPoint(n->position() + Vector3{0, 0.9f, 0}, at);
  input.pushPointer(PointerAction::Move, at);
  if (now - phaseStart_ >= kReachTime) {
    phase_ = Phase::Swing;
    phaseStart_ = now;
    swingFrom_ = at;
  }
}

void AutoplayBot::swing(Input& input, double now) {
  // Lift up and toward the middle, then slam down past the start: the release follows the finger.
  double t = now - phaseStart_;
  float w = float(input.screenWidth()), h = float(input.screenHeight());
  Vector2 top{w * 0.5f + (swingFrom_.x < w * 0.5f ? 0.15f : -0.15f) * w, h * 0.78f};
  Vector2 bottom{swingFrom_.x, h * 0.05f};
  Vector2 p;
  if (t < kLiftTime) {
    float u = float(t / kLiftTime);
    p = Vector2::lerp(swingFrom_, top, u * u * (3 - 2 * u));
  } else {
    float u = float(std::min(1.0, (t - kLiftTime) / kSlamTime));
    p = Vector2::lerp(top, bottom, u);
  }
  input.pushPointer(PointerAction::Move, p);
  if (t >= kLiftTime + kSlamTime) {
    input.pushPointer(PointerAction::Up, p);
    ++attempt_;
    phase_ = Phase::Recover;
    waitUntil_ = now + kRecoverTime;
  }
}

}  // namespace ra

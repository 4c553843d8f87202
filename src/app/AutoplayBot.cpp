#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/TipRoute.h"
#include "enemies/EnemyBrain.h"
#include "enemies/Shooter.h"
#include "flow/LevelUI.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ropesim/Rope.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "rope/Draggable.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/RopeHandLogic.h"

namespace ra {
namespace {

// Timings in seconds of unscaled time, speeds in world units per second.
constexpr double kReachTimeout = 2.5;  // a catch that has not held by then is let go
constexpr double kNoDetectTimeout = 0.15;
constexpr double kLiftTime = 0.3;
constexpr double kRecoverTime = 1.3;
constexpr double kParkTimeout = 3.0;
constexpr double kPanelTime = 0.6;
constexpr float kSlamSpeed = 26;
constexpr float kLiftHeight = 4;
constexpr float kReleaseBefore = 1.2f;  // release this far before the slam point, still moving
constexpr float kChestHeight = 0.85f;
constexpr float kTopOfSwing = 0.76f;     // highest finger position, share of the screen height
constexpr float kPathClearance = 0.15f;  // world units between a led tip and the solids it passes

// Eases a 0 to 1 parameter so that motion starts and ends at zero speed: 0.25 gives about 0.16 and
// 0.5 gives 0.5. Nothing is clamped here; callers keep t in range.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Walks depth first, parent before children. An inactive node cuts off its whole subtree, and the
// steady order is what lets pickEnemy rotate by index.
template <class T>
void collect(Node& n, std::vector<T*>& out) {
  if (!n.activeInHierarchy()) return;
  if (T* c = n.getComponent<T>()) out.push_back(c);
  for (int i = 0; i < n.childCount(); ++i) collect(*n.child(i), out);
}

}  // namespace

RopeHandLogic* AutoplayBot::arm() const {
  for (Node* r : engine_.sceneRoots())
    if (auto* rhl = r->getComponentInChildren<RopeHandLogic>()) return rhl;
  return nullptr;
}

// On failure `out` is left untouched. Callers that pass finger_ rely on this: the finger then
// stays at its last good position.
bool AutoplayBot::screenPoint(Vector3 world, Vector2& out) const {
  Camera* cam = Camera::main(engine_);
  if (!cam) return false;
  Vector3 s = cam->worldToScreenPoint(world);
  // A depth of zero or less lies in or behind the camera plane, where the projected x and y mean
  // nothing.
  if (s.z <= 0) return false;
  out = {s.x, s.y};
  return true;
}

bool AutoplayBot::nextLevelButton(Vector2& out) const {
  LevelUI* ui = LevelUI::ui.get(engine_);
  if (!ui || !ui->Button_NextLevel || !ui->Button_NextLevel->activeInHierarchy()) return false;
  UIRect* rect = ui->Button_NextLevel->getComponent<UIRect>();
  if (!rect) return false;
  out = rect->screenRect().center();
  return true;
}

bool AutoplayBot::retryButton(Vector2& out) const {
  LevelUI* ui = LevelUI::ui.get(engine_);
  if (!ui || !ui->Button_Retry || !ui->Button_Retry->activeInHierarchy()) return false;
  UIRect* rect = ui->Button_Retry->getComponent<UIRect>();
  if (!rect) return false;
  out = rect->screenRect().center();
  return true;
}

Vector3 AutoplayBot::grabPoint(const Node& enemy) const {
  return enemy.position() + Vector3{0, kChestHeight, 0};
}

EnemyBrain* AutoplayBot::pickEnemy() const {
  std::vector<EnemyBrain*> all, living;
  for (Node* r : engine_.sceneRoots()) collect(*r, all);
  for (EnemyBrain* b : all)
    if (!b->isDead && b->node().tag == "Enemy") living.push_back(b);
  if (living.empty()) return nullptr;
  // A gunman still able to shoot goes first, as a player would deal with him: any catch or fling
  // disarms him. Then the nearest first.
  std::vector<Shooter*> shooters;
  for (Node* r : engine_.sceneRoots()) collect(*r, shooters);
  auto threat = [&](const EnemyBrain* b) {
    for (const Shooter* s : shooters)
      if (s->brain.get() == b && s->armed()) return true;
    return false;
  };
  std::vector<EnemyBrain*> armed;
  for (EnemyBrain* b : living)
    if (threat(b)) armed.push_back(b);
  std::vector<EnemyBrain*>& pool = armed.empty() ? living : armed;
  const RopeHandLogic* rhl = arm();
  if (rhl && rhl->p_dph) {
    const Vector3 from = rhl->p_dph->ShoulderPosition();
    std::stable_sort(pool.begin(), pool.end(), [&](const EnemyBrain* a, const EnemyBrain* b) {
      return Vector3::distance(from, a->node().position()) < Vector3::distance(from, b->node().position());
    });
  }
  // Rotate through them so one that cannot be caught does not stall the bot.
  return pool[size_t(attempt_) % pool.size()];
}

std::string AutoplayBot::livingEnemies() const {
  std::vector<EnemyBrain*> all;
  for (Node* r : engine_.sceneRoots()) collect(*r, all);
  std::string list;
  int count = 0;
  for (EnemyBrain* b : all) {
    if (b->isDead || b->node().tag != "Enemy") continue;
    Vector3 p = b->node().position();
    char at[96];
    std::snprintf(at, sizeof at, " at (%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    list += (count++ ? ", " : "") + b->node().path() + at;
  }
  if (count == 0) return "no living enemy";
  return std::to_string(count) + (count == 1 ? " living enemy: " : " living enemies: ") + list;
}

// Without an arm or its drag handler the line counts as clear, so callers go straight ahead.
bool AutoplayBot::lineBlocked(Vector3 from, Vector3 to) const {
  RopeHandLogic* rhl = arm();
  Player_DragPointHandler* dph = rhl ? rhl->p_dph.get() : nullptr;
  if (!dph) return false;
  Vector3 d = to - from;
  float len = d.length();
  if (len < 1e-4f) return false;
  RaycastHit hit;
  // The direction is normalised so the length limit is in world units. The extra 0.1 makes a
  // surface right at the target count as blocking.
  return engine_.subsystem<PhysicsWorld>().raycast(Ray(from, d * (1 / len)), hit, len + 0.1f,
                                                   uint32_t(dph->blockingLayer));
}

namespace {
/// What the arm's tip meets on its way to `target`, and where it may go.
TipRouteQuery tipQuery(const RopeHandLogic& rhl, const EnemyBrain& target) {
  TipRouteQuery q;
  const Player_DragPointHandler& dph = *rhl.p_dph;
  q.tip = dph.DragPoint->position();
  q.tipHalf = Player_DragPointHandler::kTipHalfSize;
  q.solids.layers = dph.solidLayers.value;
  if (const Draggable* d = target.getComponent<Draggable>()) q.solids.passThrough = d->carriedNodes();
  q.reachCentre = dph.RopeStart();
  // The arm lengthens while the finger is down: plan with the length it gets to, with a margin.
  float rest = rhl.rope ? rhl.rope->restLength() : 0;
  float longest = rhl.MinRhLength + rhl.MaxRhLengthAdd;
  q.reach = rest > 0 ? dph.Reach() / rest * longest * 0.85f : 0;
  return q;
}
}  // namespace

bool AutoplayBot::tipSees(const RopeHandLogic& rhl, const EnemyBrain& target) const {
  if (!rhl.p_dph || !rhl.p_dph->DragPoint) return true;
  TipRouteQuery q = tipQuery(rhl, target);
  return tipWayClear(engine_.subsystem<PhysicsWorld>(), q, q.tip, grabPoint(target.node()));
}

bool AutoplayBot::planRoute(const RopeHandLogic& rhl, const EnemyBrain& target,
                            std::vector<Vector3>& out) const {
  if (!rhl.p_dph || !rhl.p_dph->DragPoint) return false;
  TipRouteQuery q = tipQuery(rhl, target);
  q.target = grabPoint(target.node());
  // The path keeps clear of the solids: a tip closing in on a point a share of the way per frame
  // never quite gets onto a surface the path would slide along.
  q.tipHalf += kPathClearance;
  const Input& in = engine_.subsystem<InputSystem>().input();
  const float w = float(in.screenWidth()), h = float(in.screenHeight());
  q.allowed = [&](Vector3 p) {
    Vector2 s;
    return screenPoint(p, s) && s.x > w * 0.03f && s.x < w * 0.97f && s.y > h * 0.05f &&
           s.y < h * kTopOfSwing;
  };
  return planTipPath(engine_.subsystem<PhysicsWorld>(), q, out);
}

bool AutoplayBot::clearPointAbove(Vector3 target, Vector3& out) const {
  RopeHandLogic* rhl = arm();
  Player_DragPointHandler* dph = rhl ? rhl->p_dph.get() : nullptr;
  if (!dph) return false;
  Vector3 from = dph->ShoulderPosition();
  for (float dy = 0.5f; dy <= 9; dy += 0.25f) {
    Vector3 p = target + Vector3{0, dy, 0};
    Vector2 s;
    if (!screenPoint(p, s) || s.y > float(engine_.subsystem<InputSystem>().input().screenHeight()) * 0.95f)
      break;
    if (!lineBlocked(from, p)) {
      out = p + Vector3{0, 0.3f, 0};  // a little beyond the edge, so the cast clears for sure
      return true;
    }
  }
  return false;
}

Vector3 AutoplayBot::leadPoint(const RopeHandLogic& rhl, const EnemyBrain& target) {
  TipRouteQuery q = tipQuery(rhl, target);
  PhysicsWorld& world = engine_.subsystem<PhysicsWorld>();
  for (size_t i = path_.size(); i-- > pathAt_;)
    if (tipWayClear(world, q, q.tip, path_[i])) {
      pathAt_ = i;
      break;
    }
  return path_[pathAt_];
}

// Takes the first hit tagged Ground or Obstacle, so bodies between the point and the floor are
// passed over, as are triggers.
float AutoplayBot::floorBelow(Vector3 p) const {
  auto hits = engine_.subsystem<PhysicsWorld>().raycastAll(Ray(p, Vector3{0, -1, 0}), 30,
                                                           kDefaultRaycastLayers, TriggerInteraction::Ignore);
  for (const RaycastHit& h : hits) {
    const Collider* c = h.collider.get();
    if (c && (c->node().tag == "Ground" || c->node().tag == "Obstacle")) return h.point.y;
  }
  // With no floor within 30 units one is assumed a unit down. slamPoint casts from half a unit
  // above a node, so this lands half a unit below that node.
  return p.y - 1;
}

Vector3 AutoplayBot::slamPoint(const EnemyBrain& held) const {
  Vector3 at = held.node().position();
  float floor = floorBelow(at + Vector3{0, 0.5f, 0});
  std::vector<EnemyBrain*> all;
  for (Node* r : engine_.sceneRoots()) collect(*r, all);
  for (EnemyBrain* b : all) {
    if (b == &held || b->isDead || b->node().tag != "Enemy") continue;
    Vector3 o = b->node().position();
    // Floors at heights 0 and 0.4 count as the same level; 0 and 2 do not. The first enemy that
    // passes these tests is taken, not the nearest.
    if (std::fabs(o.x - at.x) > 3 || std::fabs(floorBelow(o + Vector3{0, 0.5f, 0}) - floor) > 0.5f) continue;
    if (lineBlocked(at + Vector3{0, 1, 0}, o + Vector3{0, 1, 0})) continue;
    return o + Vector3{0, 1.6f, 0};  // onto its head
  }
  return {at.x, floor + 0.9f, 0};
}

int AutoplayBot::attempts(int buildIndex) const {
  auto it = attempts_.find(buildIndex);
  return it == attempts_.end() ? 0 : it->second;
}

std::optional<double> AutoplayBot::clearTime(int buildIndex) const {
  auto it = clearTimes_.find(buildIndex);
  if (it == clearTimes_.end()) return std::nullopt;
  return it->second;
}

namespace {
/// Below this time scale the world counts as standing still.
constexpr float kStillScale = 0.2f;
}  // namespace

void AutoplayBot::pump(Input& input, double) {
  // The bot plays on game time: slow motion stretches its moves as it does the world's, and a
  // hit-stop or the pause holds them.
  const double now = engine_.time().time;
  // Noted before any wait, so a level's time starts with its first frame.
  if (int active = engine_.subsystem<SceneManager>().activeSceneIndex(); active != sceneIndex_) {
    sceneIndex_ = active;
    sceneEnteredAt_ = now;
  }
  if (now < waitUntil_) return;
  // A hit-stop (or the pause) all but stops the world for a few frames: the finger holds still
  // through it, as a player's would, instead of running ahead of what it carries.
  if (engine_.time().timeScale < kStillScale) return;
  switch (phase_) {
    case Phase::Wait:
      choose(input, now);
      break;
    case Phase::Route:
      route(input, now);
      break;
    case Phase::Reach:
      reach(input, now);
      break;
    case Phase::Lift:
      lift(input, now);
      break;
    case Phase::Slam:
      slam(input, now);
      break;
    case Phase::NextLevel:
      phase_ = Phase::Wait;
      break;
  }
}

void AutoplayBot::choose(Input& input, double now) {
  Vector2 button;
  if (nextLevelButton(button)) {
    // Look at the completed panel for a moment first, as a player would.
    if (cleared_.insert(sceneIndex_).second) {
      clearTimes_[sceneIndex_] = now - sceneEnteredAt_;
      waitUntil_ = now + kPanelTime;
      return;
    }
    input.pushPointer(PointerAction::Down, button);
    input.pushPointer(PointerAction::Up, button);
    ++levelsAdvanced_;
    phase_ = Phase::NextLevel;
    waitUntil_ = now + 1.0;
    return;
  }
  if (retryButton(button)) {
    // A lost level: look at the failed panel for a moment, then play it again.
    if (failedSeen_ != sceneIndex_) {
      failedSeen_ = sceneIndex_;
      ++losses_;
      waitUntil_ = now + kPanelTime;
      return;
    }
    input.pushPointer(PointerAction::Down, button);
    input.pushPointer(PointerAction::Up, button);
    failedSeen_ = -1;
    phase_ = Phase::NextLevel;
    waitUntil_ = now + 1.0;
    return;
  }
  RopeHandLogic* rhl = arm();
  EnemyBrain* enemy = pickEnemy();
  Vector2 at;
  // An enemy behind a HUD control (flung up under RETRY or the pause button) is waited for: the
  // press would go to the control, and the arm ignores presses there anyway.
  if (!rhl || !rhl->isInitialized || !enemy || !screenPoint(grabPoint(enemy->node()), at) ||
      engine_.subsystem<UISystem>().controlAt(at)) {
    waitUntil_ = now + 0.2;
    return;
  }
  // A press during a retraction would fight it (both move the tip every frame): wait until the
  // tip is parked at the hand, or give it up after a while.
  if (!tipParked(*rhl) && now - releasedAt_ < kParkTimeout) {
    waitUntil_ = now + 0.05;
    return;
  }
  target_ = enemy;
  finger_ = at;
  input.pushPointer(PointerAction::Down, at);
  phaseStart_ = now;
  planned_ = false;
  detourFound_ = false;
  phase_ = Phase::Route;
}

void AutoplayBot::route(Input& input, double now) {
  // The press has found the enemy. A touch held at an obstacle first takes the finger up to where
  // the shoulder sees it, as a player would. If the tip cannot get to the enemy straight, the
  // finger leads it along a path round the solids in the way, and goes back onto the enemy once
  // the tip sees it.
  EnemyBrain* enemy = target_.get();
  RopeHandLogic* rhl = arm();
  if (!enemy || enemy->isDead || !rhl || !rhl->p_dph) return giveUp(input, now);
  if (!rhl->hasDetected && now - phaseStart_ >= kNoDetectTimeout) return giveUp(input, now);
  if (now - phaseStart_ >= kReachTimeout) return giveUp(input, now);
  const Player_DragPointHandler& dph = *rhl->p_dph;
  if (dph.MousePosWasObstructed && dph.MousePosCurrentlyObstructed && !dph.MouseCleared) {
    if (!detourFound_ && !clearPointAbove(grabPoint(enemy->node()), detourPoint_)) return giveUp(input, now);
    detourFound_ = true;
    if (screenPoint(detourPoint_, finger_)) input.pushPointer(PointerAction::Move, finger_);
    return;
  }
  const bool sees = rhl->canDragObject || tipSees(*rhl, *enemy);
  if (!planned_ && !sees) {
    planned_ = true;
    pathAt_ = 0;
    if (!planRoute(*rhl, *enemy, path_)) path_.clear();
  }
  if (sees || path_.empty()) {
    phase_ = Phase::Reach;
    return reach(input, now);
  }
  if (screenPoint(leadPoint(*rhl, *enemy), finger_)) input.pushPointer(PointerAction::Move, finger_);
}

void AutoplayBot::reach(Input& input, double now) {
  EnemyBrain* enemy = target_.get();
  RopeHandLogic* rhl = arm();
  if (!enemy || enemy->isDead || !enemy->node().activeInHierarchy() || !rhl) return giveUp(input, now);
  double t = now - phaseStart_;
  // Tested before the hold, so a catch that comes on the very frame of the timeout is still let
  // go.
  if ((!rhl->hasDetected && t >= kNoDetectTimeout) || t >= kReachTimeout) return giveUp(input, now);
  if (rhl->canDragObject) {
    Camera* cam = Camera::main(engine_);
    // The depth passed is the camera's distance to the z = 0 plane: a camera at z -10 gives 10.
    // Starting from the finger rather than the enemy avoids a jump when the lift begins.
    liftFrom_ = cam ? cam->screenToWorldPoint({finger_.x, finger_.y, -cam->node().position().z})
                    : grabPoint(enemy->node());
    // Fixed at the moment of the hold: lift and slam then follow one path, even if the enemy aimed
    // at moves.
    slamTo_ = slamPoint(*enemy);
    // Lift up and a little away from the slam point, so the way down is long and fast.
    Vector3 top{liftFrom_.x + (liftFrom_.x - slamTo_.x) * 0.3f,
                std::max(liftFrom_.y, slamTo_.y) + kLiftHeight, 0};
    // Looks one unit further up than the lift goes. A ceiling 3 units above the finger gives a
    // lift of 1.8, one 2 units above gives the minimum of 1.5. Enemy parts are ignored because the
    // held body may itself be in the way.
    RaycastHit hit;
    if (engine_.subsystem<PhysicsWorld>().raycast(Ray(liftFrom_, Vector3{0, 1, 0}), hit, kLiftHeight + 1,
                                                  kDefaultRaycastLayers, TriggerInteraction::Ignore) &&
        hit.collider && hit.collider->node().tag != "Enemy" && hit.collider->node().tag != "EnemyMuscle")
      top.y = std::max(liftFrom_.y + 1.5f, hit.point.y - 1.2f);  // a ceiling: lift less
    // Keep the swing below the level's labels at the top of the screen.
    Vector2 topOnScreen;
    Camera* main = Camera::main(engine_);
    float maxY = float(engine_.subsystem<InputSystem>().input().screenHeight()) * kTopOfSwing;
    if (main && screenPoint(top, topOnScreen) && topOnScreen.y > maxY) {
      // On a screen 1000 high the limit is 760: that pixel is turned back into a world height at
      // the same depth. At least one unit of lift is kept, even if that passes the limit.
      Vector3 w = main->screenToWorldPoint({topOnScreen.x, maxY, -main->node().position().z});
      top.y = std::max(liftFrom_.y + 1.0f, w.y);
    }
    liftTo_ = top;
    phase_ = Phase::Lift;
    phaseStart_ = now;
    return;
  }
  Vector2 at;
  // Follows the enemy while the arm closes in. If it cannot be projected, the finger holds its
  // last position and still sends a Move.
  if (screenPoint(grabPoint(enemy->node()), at)) finger_ = at;
  input.pushPointer(PointerAction::Move, finger_);
}

void AutoplayBot::lift(Input& input, double now) {
  // Clamped so the last Move lands on liftTo_, where slam starts. The target is not checked from
  // here on, so a stroke once begun is finished.
  float u = float(std::min(1.0, (now - phaseStart_) / kLiftTime));
  if (screenPoint(Vector3::lerpUnclamped(liftFrom_, liftTo_, smooth(u)), finger_))
    input.pushPointer(PointerAction::Move, finger_);
  if (u >= 1) {
    phase_ = Phase::Slam;
    phaseStart_ = now;
  }
}

void AutoplayBot::slam(Input& input, double now) {
  // Straight at the slam point at a steady speed; let go shortly before it so the fling carries it.
  Vector3 d = slamTo_ - liftTo_;
  float len = d.length();
  float travel = std::max(0.0f, len - kReleaseBefore);
  float u = len > 0 ? std::min(1.0f, float(now - phaseStart_) * kSlamSpeed / len) : 1.0f;
  Vector3 p = Vector3::lerpUnclamped(liftTo_, slamTo_, u);
  if (screenPoint(p, finger_)) input.pushPointer(PointerAction::Move, finger_);
  if (u * len >= travel) {
    ++attempt_;
    ++attempts_[sceneIndex_];
    release(input, finger_, now, kRecoverTime);
  }
}

void AutoplayBot::giveUp(Input& input, double now) {
  ++attempt_;
  ++attempts_[sceneIndex_];
  ++retries_;
  release(input, finger_, now, 0.5);
}

bool AutoplayBot::tipParked(const RopeHandLogic& rhl) const {
  const Player_DragPointHandler* dph = rhl.p_dph.get();
  // Missing pieces count as parked, so choose does not wait for a tip it cannot measure.
  if (!dph || !dph->DragPoint || !dph->returnPos) return true;
  return Vector3::distance(dph->DragPoint->position(), dph->returnPos->position()) < 0.02f;
}

// Ends each press on an enemy, so Down and Up stay paired. finger_ is kept; the next press
// overwrites it.
void AutoplayBot::release(Input& input, Vector2 at, double now, double pause) {
  input.pushPointer(PointerAction::Up, at);
  releasedAt_ = now;
  target_ = Ref<EnemyBrain>();
  phase_ = Phase::Wait;
  waitUntil_ = now + pause;
}

}  // namespace ra

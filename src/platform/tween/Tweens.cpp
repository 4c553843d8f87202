#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace ra {

Tweens::Tweens(Engine& engine) : engine_(engine) {}
Tweens::~Tweens() {
  // A tween someone else still holds keeps its state with it.
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) t->detach();
}

PoseStore& Tweens::poses() { return engine_.poses(); }

Tween& Tweens::add(std::shared_ptr<Tween> tween) {
  Tween& ref = *tween;
  assert(!ref.owner_ && "a tween joins one manager, once");
  ref.attach(*this, statePool_.take());
  if (updating_) {
    added_.push_back(std::move(tween));
  } else {
    states_.push_back(ref.state_);
    tweens_.push_back(std::move(tween));
  }
  return ref;
}

Tween& Tweens::move(Node& n, Vector3 end, float duration) {
  return add(std::make_shared<ValueTween<Vector3>>([&n] { return n.position(); },
                                                   [&n](Vector3 v) { n.setPosition(v); }, end, duration, &n));
}

Tween& Tweens::moveLocal(Node& n, Vector3 end, float duration) {
  return add(std::make_shared<PoseTween>(TweenKind::LocalPosition, n, end, duration));
}

Tween& Tweens::moveAnchored(UIRect& r, Vector2 end, float duration) {
  const Object* node = r.hasNode() ? &r.node() : nullptr;
  return add(std::make_shared<ValueTween<Vector2>>([&r] { return r.anchoredPosition(); },
                                                   [&r](Vector2 v) { r.setAnchoredPosition(v); }, end,
                                                   duration, &r, node));
}

Tween& Tweens::scale(Node& n, Vector3 end, float duration) {
  return add(std::make_shared<PoseTween>(TweenKind::LocalScale, n, end, duration));
}

Tween& Tweens::rotate(Node& n, Vector3 endEuler, float duration) {
  return add(std::make_shared<RotationTween>(
      [&n] { return n.rotation(); }, [&n](Quaternion q) { n.setRotation(q); }, endEuler, duration, &n));
}

Tween& Tweens::rotateLocal(Node& n, Vector3 endEuler, float duration) {
  return add(std::make_shared<RotationTween>([&n] { return n.localRotation(); },
                                             [&n](Quaternion q) { n.setLocalRotation(q); }, endEuler,
                                             duration, &n));
}

Tween& Tweens::punchScale(Node& n, Vector3 punch, float duration, int vibrato, float elasticity) {
  // A punch's shape is its own easing; a linear clock keeps every swing the same length.
  return add(std::make_shared<PunchTween>([&n] { return n.localScale(); },
                                          [&n](Vector3 v) { n.setLocalScale(v); }, punch, duration, vibrato,
                                          elasticity, &n))
      .setEase(Ease::Linear);
}

Tween& Tweens::punchPosition(Node& n, Vector3 punch, float duration, int vibrato, float elasticity) {
  return add(std::make_shared<PunchTween>([&n] { return n.localPosition(); },
                                          [&n](Vector3 v) { n.setLocalPosition(v); }, punch, duration,
                                          vibrato, elasticity, &n))
      .setEase(Ease::Linear);
}

Tween& Tweens::path(Node& n, std::vector<Vector3> waypoints, float duration, PathOptions options) {
  return add(std::make_shared<PathTween>(n, std::move(waypoints), duration, options));
}

Tween& Tweens::fade(Graphic& g, float endAlpha, float duration) {
  const Object* node = g.hasNode() ? &g.node() : nullptr;
  return add(std::make_shared<ValueTween<float>>([&g] { return g.color.a; }, [&g](float a) { g.color.a = a; },
                                                 endAlpha, duration, &g, node));
}

Tween& Tweens::color(Graphic& g, Color end, float duration) {
  const Object* node = g.hasNode() ? &g.node() : nullptr;
  return add(std::make_shared<ValueTween<Color>>([&g] { return g.color; }, [&g](Color c) { g.color = c; },
                                                 end, duration, &g, node));
}

Tween& Tweens::number(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                      const Object* target) {
  return add(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), end, duration, target));
}

Tween& Tweens::vector(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                      float duration, const Object* target) {
  return add(std::make_shared<ValueTween<Vector3>>(std::move(get), std::move(set), end, duration, target));
}

namespace {
bool drives(const Tween& t, const Object& target) {
  return t.target() == &target || (t.targetNode() && t.targetNode() == &target);
}
}  // namespace

template <class Pick>
int Tweens::killWhere(bool complete, Pick pick) {
  // Only update removes tweens, so indices hold while callbacks run. Tweens those callbacks start
  // join behind the counts taken here and live on.
  int n = 0;
  const size_t counts[] = {tweens_.size(), added_.size()};
  std::vector<std::shared_ptr<Tween>>* lists[] = {&tweens_, &added_};
  for (int l = 0; l < 2; ++l)
    for (size_t i = 0; i < counts[l]; ++i) {
      Tween& t = *(*lists[l])[i];
      if (t.isActive() && pick(t)) {
        t.kill(complete);
        ++n;
      }
    }
  return n;
}

int Tweens::kill(const Object& target, bool complete) {
  return killWhere(complete, [&](const Tween& t) { return drives(t, target); });
}

int Tweens::killAll(bool complete) {
  // The next update removes them, so that no tween is destroyed inside its own call.
  return killWhere(complete, [](const Tween&) { return true; });
}

std::vector<TweenHandle> Tweens::tweensOf(const Object& target) const {
  std::vector<TweenHandle> out;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->isActive() && drives(*t, target)) out.emplace_back(t);
  return out;
}

int Tweens::count() const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) n += t->isActive() ? 1 : 0;
  return n;
}

TweenHandle Tweens::handle(const Tween& tween) const {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t.get() == &tween) return TweenHandle(t);
  return {};
}

void Tweens::update(float scaledDt, float unscaledDt) {
  updating_ = true;
  // Index loop: tweens created by callbacks wait in added_, so tweens_ does not grow here. Tweens
  // that end are noted by index, so removing them needs no second pass over the tweens themselves;
  // one killed by a callback after its turn goes at its next step.
  PoseStore* poses = &engine_.poses();
  const size_t n = tweens_.size();
  ended_.assign(n, 0);
  size_t endedCount = 0;
  for (size_t i = 0; i < n; ++i) {
    prefetchAhead(i, n);
    TweenState& s = *states_[i];
    if (!Tween::advance(s, *tweens_[i], poses, s.unscaled ? unscaledDt : scaledDt)) {
      ended_[i] = 1;
      ++endedCount;
    }
  }
  updating_ = false;
  if (endedCount > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
      if (!ended_[i]) {
        tweens_[kept] = std::move(tweens_[i]);
        states_[kept++] = states_[i];
      }
    tweens_.resize(kept);
    states_.resize(kept);
  }
  for (auto& t : added_)
    if (t->isActive()) {
      states_.push_back(t->state_);
      tweens_.push_back(std::move(t));
    }
  added_.clear();
}

void Tweens::prefetchAhead(size_t i, size_t n) const {
  // The walk is bound by memory once the tweens outgrow the cache. Fetch the states a few turns
  // ahead, then what the nearer ones write: a node kind's pose line, or a custom kind's tween,
  // target and life token. Only addresses the states and tweens hold are used; nothing is read
  // through a target, which may be gone.
  constexpr size_t kStateAhead = 16, kTargetAhead = 8, kTokenAhead = 4;
  if (i + kStateAhead < n) __builtin_prefetch(states_[i + kStateAhead]);
  if (i + kTargetAhead < n) {
    const TweenState& s = *states_[i + kTargetAhead];
    if (s.kind != TweenKind::Custom) {
      __builtin_prefetch(s.pose.pose, 1);
    } else {
      const char* t = reinterpret_cast<const char*>(tweens_[i + kTargetAhead].get());
      for (int line = 0; line < 3; ++line) __builtin_prefetch(t + 64 * line);
    }
  }
  if (i + kTokenAhead < n && states_[i + kTokenAhead]->kind == TweenKind::Custom) {
    const Tween& t = *tweens_[i + kTokenAhead];
    __builtin_prefetch(t.targetTokenAt_);
    if (const char* target = reinterpret_cast<const char*>(t.targetPtr_))
      for (int line = 0; line < 3; ++line) __builtin_prefetch(target + 64 * line);
  }
}

void Tweens::afterOnFrame() {
  const Time& t = engine_.time();
  update(t.deltaTime, t.unscaledDeltaTime);
}

}  // namespace ra

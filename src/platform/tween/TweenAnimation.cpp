/*
 * Turns the component's animation type and end value fields into one tween. Moves, scale, fade and
 * colour are made here from a getter and a setter, rotations and punches by calls on the manager.
 * The first build notes the current value in originVector_ or originColor_, and later builds pass
 * it on through fromOrigin(). The null returned for a missing component reaches DesignerTween,
 * whose commands then do nothing.
 */
#include "platform/tween/TweenAnimation.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenKinds.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace ra {

namespace {
// A rebuilt tween starts where the first one started, so a restart after a kill replays the same
// motion instead of starting from wherever the last run left the node.
template <class V>
Tween& fromOrigin(Tweens& tweens, std::shared_ptr<ValueTween<V>> t, bool have, V origin) {
  // On a first build the start value is left for the tween to read itself.
  if (have) t->setStartValue(origin);
  return tweens.add(std::move(t));
}
}  // namespace

Tween* TweenAnimation::build(Tweens& tweens) {
  Node& n = node();
  // Read before the flag is set, because the cases below must know whether an earlier build
  // already stored the origin.
  bool have = haveOrigin_;
  haveOrigin_ = true;
  switch (animationType) {
    case AnimationType::Move:
      if (!have) originVector_ = n.position();
      return &fromOrigin(
          tweens,
          std::make_shared<ValueTween<Vector3>>(
              [&n] { return n.position(); }, [&n](Vector3 v) { n.setPosition(v); }, endValue, duration, &n),
          have, originVector_);
    case AnimationType::LocalMove:
      if (!have) originVector_ = n.localPosition();
      return &fromOrigin(tweens,
                         std::make_shared<ValueTween<Vector3>>([&n] { return n.localPosition(); },
                                                               [&n](Vector3 v) { n.setLocalPosition(v); },
                                                               endValue, duration, &n),
                         have, originVector_);
    case AnimationType::Scale:
      if (!have) originVector_ = n.localScale();
      return &fromOrigin(tweens,
                         std::make_shared<ValueTween<Vector3>>([&n] { return n.localScale(); },
                                                               [&n](Vector3 v) { n.setLocalScale(v); },
                                                               endValue, duration, &n),
                         have, originVector_);
    case AnimationType::AnchoredMove: {
      UIRect* r = n.getComponent<UIRect>();
      if (!r) break;
      // The 2D position shares the Vector3 field with the other moves: it is widened here and cut
      // back with xy() when handed on.
      if (!have) originVector_ = Vector3(r->anchoredPosition());
      auto t = std::make_shared<ValueTween<Vector2>>([r] { return r->anchoredPosition(); },
                                                     [r](Vector2 v) { r->setAnchoredPosition(v); },
                                                     endValue.xy(), duration, r, &n);
      return &fromOrigin(tweens, std::move(t), have, originVector_.xy());
    }
    case AnimationType::Rotate:
      return &tweens.rotate(n, endValue, duration);
    case AnimationType::LocalRotate:
      return &tweens.rotateLocal(n, endValue, duration);
    case AnimationType::PunchPosition:
      return &tweens.punchPosition(n, endValue, duration, vibrato, elasticity);
    case AnimationType::PunchScale:
      return &tweens.punchScale(n, endValue, duration, vibrato, elasticity);
    case AnimationType::Fade:
    case AnimationType::Color: {
      Graphic* g = n.getComponent<Graphic>();
      if (!g) break;
      // The whole colour is stored for both types, and Fade later takes only its alpha.
      if (!have) originColor_ = g->color;
      if (animationType == AnimationType::Fade) {
        // Writes alpha alone, so other code may change red, green and blue during a fade; the
        // Color tween below overwrites all of them at each step.
        auto t = std::make_shared<ValueTween<float>>(
            [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endValueFloat, duration, g, &n);
        return &fromOrigin(tweens, std::move(t), have, originColor_.a);
      }
      auto t = std::make_shared<ValueTween<ra::Color>>(
          [g] { return g->color; }, [g](ra::Color c) { g->color = c; }, endValueColor, duration, g, &n);
      return &fromOrigin(tweens, std::move(t), have, originColor_);
    }
  }
  // Reached when a case breaks off for want of its component: AnchoredMove needs a UIRect, Fade
  // and Color a Graphic, hence the two reasons.
  Log::warning("TweenAnimation on \"" + n.path() + "\" has nothing to animate: " +
               (animationType == AnimationType::AnchoredMove ? "no UI rectangle" : "no image or text") +
               " on the node");
  return nullptr;
}

}  // namespace ra

/*
 * Runs each floating text as one coroutine that takes it from the pool, then sets its place and
 * colour each frame until its life is over. The two feedback classes only start that sequence with
 * a copy of their settings. A guard in the coroutine hands the text back on exit if it still
 * belongs to this play.
 */
#include "platform/feedback/FloatingText.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {

/// Returns the text when the animation ends in any way (finished, stopped, owner gone), unless
/// the pool already took it back and gave it to someone else.
struct ReturnToPool {
  ObjectPool* pool;
  Ref<Node> node;
  // The spawn count recorded for this play: if it was 3 and the node now reports 4, the node
  // serves someone else and is left alone.
  uint32_t use;
  ~ReturnToPool() {
    Node* n = node.get();
    if (n && !n->destroyQueued() && pool->isSpawned(*n) && pool->spawnCount(*n) == use) pool->despawn(*n);
  }
};

void applyLook(Node& n, TextElement* text, const FloatingTextSettings& s, Vector3 start, float t) {
  Vector3 dir = s.Direction.normalized();
  n.setPosition(start + dir * (s.MoveDistance * s.MoveCurve.evaluate(t)));
  if (!text) return;
  Color c = s.ForceColor ? s.AnimateColorGradient.evaluate(t) : s.TextColor;
  // The curve scales the colour's own alpha: 0.5 at a curve value of 0.5 gives 0.25.
  c.a *= clamp01(s.AlphaCurve.evaluate(t));
  text->color = c;
}

}  // namespace

PoolTemplate FloatingTextSettings::textTemplate() const {
  if (!TextTemplate.empty()) return PoolTemplate(TextTemplate);
  return {"<floating text>", [](Engine& e, Node& stage) {
            Node& n = e.createNode("FloatingText", &stage);
            n.addComponent<TextElement>();
            return &n;
          }};
}

Sequence floatingTextSequence(FeedbackContext ctx, FloatingTextSettings s, Vector3 position,
                              float intensity) {
  if (!ctx.node) co_return;
  ObjectPool& pool = ctx.node->engine().subsystem<ObjectPool>();
  Vector3 start = position;
  if (s.PositionMode == FloatingTextPosition::TargetTransform && s.TargetTransform)
    start = s.TargetTransform->position();
  start += s.Offset;
  Node* n = pool.spawn(s.textTemplate(), start, Quaternion::identity());
  if (!n) co_return;
  ReturnToPool guard{&pool, Ref<Node>(n), pool.spawnCount(*n)};
  auto* text = n->getComponentInChildren<TextElement>(true);
  if (text) {
    text->text = s.Value;
    text->fontSize = s.IntensityScalesSize ? s.FontSize * intensity : s.FontSize;
  }
  double t0 = ctx.now();
  // Set before the first wait, so a reused text does not show its previous look.
  applyLook(*n, text, s, start, 0);
  // A Lifetime of zero or less skips the loop and so the division by it.
  while (s.Lifetime > 0) {
    co_await NextFrame{};
    // Someone else returned or destroyed it meanwhile: it is not ours to move any more.
    if (!guard.node || !pool.isSpawned(*n) || pool.spawnCount(*n) != guard.use) co_return;
    // With a Lifetime of 0.75, 0.3 seconds gives 0.4, and the default settings put the text 0.4
    // units along at alpha 0.6. A frame at 0.8 seconds gives about 1.07, clamped so that the last
    // look is exactly the end.
    float t = float((ctx.now() - t0) / s.Lifetime);
    applyLook(*n, text, s, start, clamp01(t));
    if (t >= 1) break;
  }
}

void FloatingTextFeedback::CustomPlayFeedback(Vector3 position, float feedbacksIntensity) {
  if (!Active) return;
  startSequence(floatingTextSequence(context(), *this, position, feedbacksIntensity));
}

void FloatingTextFeedbackComponent::CustomPlayFeedback(Vector3 position, float feedbacksIntensity) {
  if (!Active) return;
  startSequence(floatingTextSequence(context(), *this, position, feedbacksIntensity));
}

}  // namespace ra

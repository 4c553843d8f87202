/*
 * Spawns pooled particle effects for four feedback classes, all through the one coroutine
 * spawnPlaced. Each class checks at play that it may run, then passes in its engine, its time
 * scale, a spawn function and a `dress` step for whatever is special to it. After the delay the
 * effect is spawned, placed, dressed and booked for its return, in that order. The palette classes
 * use the dress step to recolour, and one of them to scale as well.
 */
#include "effects/PoolPFXFeedbacks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/pool/ObjectPool.h"

namespace ra {

namespace {

// Spawns at the origin because spawnPlaced moves the node right afterwards.
Node* spawnPlain(Engine& engine, const TemplateRef& tpl) {
  if (tpl.empty()) return nullptr;
  return engine.subsystem<ObjectPool>().spawn(PoolTemplate(tpl), Vector3::zero(), Quaternion::identity());
}

Tesk_ParticleSystem* spawnEffect(Engine& engine, const TemplateRef& tpl) {
  if (tpl.empty()) return nullptr;
  return engine.subsystem<ObjectPool>().spawn<Tesk_ParticleSystem>(PoolTemplate(tpl), Vector3::zero(),
                                                                   Quaternion::identity());
}

void returnLater(Node& n, const PoolPFXTiming& t) {
  // Counted from the spawn, not from the play: with the default DespawnTime 3 and SpawnDelay 0.1,
  // the effect goes back 3.1 s after it appears and about 3.2 s after the play.
  n.engine().subsystem<ObjectPool>().despawn(n, t.DespawnTime + 0.1f);
}

/// Draws the palette index and recolours the effect; without a palette in the scene the effect
/// keeps its own colours.
void recolour(PalettePick& pick, Tesk_ParticleSystem& effect) {
  // Has to come before GetValidColor, which dereferences colorsManager without a check.
  if (!pick.resolveManager()) {
    Log::warning("pooled particle feedback: no colour manager in the scene; the effect keeps its colours");
    return;
  }
  pick.colorsManager->ChangeColors(&effect, pick.GetValidColor());
}

// This pair of overloads lets spawnPlaced handle both spawn results through their node.
Node& nodeOf(Node& n) { return n; }
Node& nodeOf(Tesk_ParticleSystem& fx) { return fx.node(); }

/// The play of all four: after SpawnDelay on the feedback's clock, takes an effect from the pool
/// (`spawn`: a node or a particle system), places it, lets `dress` finish it (scale, colours) and
/// hands it back DespawnTime + 0.1 s later. The pool can come back empty (a broken template):
/// nothing to place or dress then.
template <class Feedback, class Spawned, class Dress>
Sequence spawnPlaced(Feedback& f, Engine& engine, bool unscaled, Vector3 at,
                     Spawned* (*spawn)(Engine&, const TemplateRef&), Dress dress) {
  // The feedback is held by reference across this wait, so it must outlive the sequence. Its
  // prefab, placement and despawn time are read only afterwards, so changes made during the delay
  // still count, whereas `at` and `unscaled` are fixed at the play.
  co_await WaitSecondsOn{f.SpawnDelay, unscaled};
  Spawned* spawned = spawn(engine, f.ParticlesPrefab);
  // Stored even when null, so after a failed spawn SpawnedObject does not go on naming an earlier
  // effect.
  f.SpawnedObject = spawned;
  if (!spawned) {
    Log::log("didnt pool obg");
    co_return;
  }
  f.PositionParticleSystem(nodeOf(*spawned), at);
  dress(*spawned);
  returnLater(nodeOf(*spawned), f);
}

}  // namespace

// ---- Plain spawners ----------------------------------------------------------------------------

Node* PlayerFeedback_TeskPoolSpawnPFX::feedbackNode() const { return owner() ? &owner()->node() : nullptr; }

void PlayerFeedback_TeskPoolSpawnPFX::CustomPlayFeedback(Vector3 position, float) {
  // The owner test protects InstantiateParticleSystem, which dereferences owner() at once. Active
  // is not tested again after the delay.
  if (!Active || !owner()) return;
  startSequence(InstantiateParticleSystem(position));
}

// Not a coroutine itself: its arguments are evaluated during the call, and the sequence returned
// is spawnPlaced's.
Sequence PlayerFeedback_TeskPoolSpawnPFX::InstantiateParticleSystem(Vector3 FeedbackPos) {
  return spawnPlaced(*this, owner()->engine(), context().unscaled, FeedbackPos, spawnPlain, [](Node&) {});
}

void TeskFeedbackPoolSpawnPFX::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence TeskFeedbackPoolSpawnPFX::InstantiateParticleSystem(Vector3 FeedbackPos) {
  // The legacy feedback derives the unscaled flag from its own Timing field, where the hosted one
  // asks its context.
  return spawnPlaced(*this, engine(), Timing == FeedbackTimescale::Unscaled, FeedbackPos, spawnPlain,
                     [](Node&) {});
}

// ---- Palette spawners --------------------------------------------------------------------------

Node* PlayerFeedback_TeskPoolPFXCustomColor::feedbackNode() const {
  return owner() ? &owner()->node() : nullptr;
}

void PlayerFeedback_TeskPoolPFXCustomColor::CustomPlayFeedback(Vector3 position, float) {
  if (!Active || !owner()) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence PlayerFeedback_TeskPoolPFXCustomColor::InstantiateParticleSystem(Vector3 FeedbackPos) {
  return spawnPlaced(*this, owner()->engine(), context().unscaled, FeedbackPos, spawnEffect,
                     [this](Tesk_ParticleSystem& fx) {
                       resolveManager();
                       // Runs after the effect has been parented, so the scale is relative to the
                       // parent: ScaleFactor 1.5 under a parent scaled by 2 shows as 3.
                       if (CustomScale)
                         fx.node().setLocalScale(Vector3{ScaleFactor, ScaleFactor, ScaleFactor});
                       recolour(*this, fx);
                     });
}

void TeskFeedbackPoolPFXCustomColor::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence TeskFeedbackPoolPFXCustomColor::InstantiateParticleSystem(Vector3 FeedbackPos) {
  // Differs from the hosted palette spawner in having no scale step; the effect is only
  // recoloured.
  return spawnPlaced(*this, engine(), Timing == FeedbackTimescale::Unscaled, FeedbackPos, spawnEffect,
                     [this](Tesk_ParticleSystem& fx) {
                       resolveManager();
                       recolour(*this, fx);
                     });
}

}  // namespace ra

/*
 * Each play only starts a coroutine, which waits out SpawnDelay, takes an instance from the
 * engine's ObjectPool, records it in SpawnedObject, places it and schedules its return. The
 * palette pair also draws a colour index and has the colour manager apply it to the instance.
 * Plays may overlap, since each runs its own coroutine, but SpawnedObject then holds only the
 * latest result.
 */
#include "effects/PoolPFXFeedbacks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/pool/ObjectPool.h"

namespace ra {

namespace {

// An empty template yields null without asking the pool; the calling coroutine then logs and ends.
// The origin and identity rotation are provisional, as PositionParticleSystem sets the real
// position afterwards.
Node* spawnPlain(Engine& engine, const TemplateRef& tpl) {
  if (tpl.empty()) return nullptr;
  return engine.subsystem<ObjectPool>().spawn(PoolTemplate(tpl), Vector3::zero(), Quaternion::identity());
}

// Asks the pool for the Tesk_ParticleSystem component rather than the node, because recolouring
// works on that component.
Tesk_ParticleSystem* spawnEffect(Engine& engine, const TemplateRef& tpl) {
  if (tpl.empty()) return nullptr;
  return engine.subsystem<ObjectPool>().spawn<Tesk_ParticleSystem>(PoolTemplate(tpl), Vector3::zero(),
                                                                   Quaternion::identity());
}

// Only schedules the return, so callers may go on using the node afterwards. With the default
// DespawnTime of 3 the delay is 3.1 seconds.
void returnLater(Node& n, const PoolPFXTiming& t) {
  n.engine().subsystem<ObjectPool>().despawn(n, t.DespawnTime + 0.1f);
}

/// Draws the palette index and recolours the effect; without a palette in the scene the effect
/// keeps its own colours.
void recolour(PalettePick& pick, Tesk_ParticleSystem& effect) {
  // Must come before GetValidColor, which dereferences colorsManager without a test.
  if (!pick.resolveManager()) {
    Log::warning("pooled particle feedback: no colour manager in the scene; the effect keeps its colours");
    return;
  }
  pick.colorsManager->ChangeColors(&effect, pick.GetValidColor());
}

}  // namespace

// ---- Plain spawners ----------------------------------------------------------------------------

Node* PlayerFeedback_TeskPoolSpawnPFX::feedbackNode() const { return owner() ? &owner()->node() : nullptr; }

void PlayerFeedback_TeskPoolSpawnPFX::CustomPlayFeedback(Vector3 position, float) {
  // The coroutine uses owner() for its engine without testing it, so a play without an owner has
  // to end here.
  if (!Active || !owner()) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence PlayerFeedback_TeskPoolSpawnPFX::InstantiateParticleSystem(Vector3 FeedbackPos) {
  co_await WaitSecondsOn{SpawnDelay, context().unscaled};
  Node* n = spawnPlain(owner()->engine(), ParticlesPrefab);
  // Stored before the null test, so a failed spawn also clears the reference left by an earlier
  // play.
  SpawnedObject = n;
  if (!n) {
    Log::log("didnt pool obg");
    co_return;
  }
  returnLater(*n, *this);
  PositionParticleSystem(*n, FeedbackPos);
}

void TeskFeedbackPoolSpawnPFX::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence TeskFeedbackPoolSpawnPFX::InstantiateParticleSystem(Vector3 FeedbackPos) {
  // A legacy feedback has no player context to ask, so its own Timing field decides whether the
  // delay ignores time scaling.
  co_await WaitSecondsOn{SpawnDelay, Timing == FeedbackTimescale::Unscaled};
  Node* n = spawnPlain(engine(), ParticlesPrefab);
  SpawnedObject = n;
  if (!n) {
    Log::log("didnt pool obg");
    co_return;
  }
  returnLater(*n, *this);
  PositionParticleSystem(*n, FeedbackPos);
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
  co_await WaitSecondsOn{SpawnDelay, context().unscaled};
  Tesk_ParticleSystem* fx = spawnEffect(owner()->engine(), ParticlesPrefab);
  SpawnedObject = fx;
  if (!fx) {
    Log::log("didnt pool obg");
    co_return;
  }
  PositionParticleSystem(fx->node(), FeedbackPos);
  resolveManager();
  // Applied after parenting and as a local scale: a ScaleFactor of 2 under a parent scaled by 3
  // shows at 6. With CustomScale off the instance's scale is not written here.
  if (CustomScale) fx->node().setLocalScale(Vector3{ScaleFactor, ScaleFactor, ScaleFactor});
  recolour(*this, *fx);
  // Reached even when recolour finds no palette, so an effect that keeps its own colours still
  // goes back to the pool.
  returnLater(fx->node(), *this);
}

void TeskFeedbackPoolPFXCustomColor::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  startSequence(InstantiateParticleSystem(position));
}

Sequence TeskFeedbackPoolPFXCustomColor::InstantiateParticleSystem(Vector3 FeedbackPos) {
  co_await WaitSecondsOn{SpawnDelay, Timing == FeedbackTimescale::Unscaled};
  Tesk_ParticleSystem* fx = spawnEffect(engine(), ParticlesPrefab);
  SpawnedObject = fx;
  // The pool can come back empty (a broken template): nothing to place or recolour then.
  if (!fx) {
    Log::log("didnt pool obg");
    co_return;
  }
  PositionParticleSystem(fx->node(), FeedbackPos);
  resolveManager();
  recolour(*this, *fx);
  returnLater(fx->node(), *this);
}

}  // namespace ra

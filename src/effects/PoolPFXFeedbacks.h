// The four pooled particle feedbacks: at each play (after SpawnDelay) an effect is taken from the
// object pool, placed, optionally recoloured from the palette, and handed back to the pool
// DespawnTime + 0.1 seconds after its spawn. Plain spawners take any template; the palette members
// take a template with a Tesk_ParticleSystem. Each generation runs its sequence on its own host:
// the owning player for hosted feedbacks, the component itself for legacy ones.
#pragma once
#include "effects/PoolPFXShared.h"
#include "effects/Tesk_ParticleSystem.h"
#include "platform/data/TemplateRef.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

/// Spawn timing shared by all four.
struct PoolPFXTiming {
  /// Seconds from spawn to the return (plus 0.1).
  float DespawnTime = 3;
  /// Seconds between the play and the spawn, on the feedback's clock.
  float SpawnDelay = 0.1f;
};

class PlayerFeedback_TeskPoolSpawnPFX : public PlayerFeedback, public PoolPFXPlacement, public PoolPFXTiming {
 public:
  PlayerFeedback_TeskPoolSpawnPFX() { PositionMode = PositionModes::FeedbackPosition; }
  TemplateRef ParticlesPrefab;
  Ref<Node> SpawnedObject;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  Sequence InstantiateParticleSystem(Vector3 FeedbackPos);

 protected:
  Node* feedbackNode() const override;
};

class TeskFeedbackPoolSpawnPFX : public LegacyFeedback, public PoolPFXPlacement, public PoolPFXTiming {
 public:
  TeskFeedbackPoolSpawnPFX() { PositionMode = PositionModes::FeedbackPosition; }
  TemplateRef ParticlesPrefab;
  Ref<Node> SpawnedObject;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  Sequence InstantiateParticleSystem(Vector3 FeedbackPos);

 protected:
  Node* feedbackNode() const override { return &node(); }
};

class PlayerFeedback_TeskPoolPFXCustomColor : public PlayerFeedback,
                                              public PoolPFXPlacement,
                                              public PoolPFXTiming,
                                              public PalettePick {
 public:
  /// Designer data only.
  bool cacheCM = true;
  TemplateRef ParticlesPrefab;
  Ref<Tesk_ParticleSystem> SpawnedObject;
  /// Give the instance the uniform scale ScaleFactor.
  bool CustomScale = false;
  float ScaleFactor = 1;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  Sequence InstantiateParticleSystem(Vector3 FeedbackPos);

 protected:
  Node* feedbackNode() const override;
};

class TeskFeedbackPoolPFXCustomColor : public LegacyFeedback,
                                       public PoolPFXPlacement,
                                       public PoolPFXTiming,
                                       public PalettePick {
 public:
  TemplateRef ParticlesPrefab;
  Ref<Tesk_ParticleSystem> SpawnedObject;

  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  Sequence InstantiateParticleSystem(Vector3 FeedbackPos);

 protected:
  Node* feedbackNode() const override { return &node(); }
};

}  // namespace ra

// Plays (or stops) a particle system at each play, in both generations. Optionally the system is
// first moved to the play position, for one shared burst that appears wherever it is played.
#pragma once
#include "platform/core/Ref.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class ParticleSystem;

enum class ParticlesMode { Play, Stop, Emit };

struct ParticlesSettings {
  /// The system driven; missing: the first one on the feedback's node or below.
  Ref<ParticleSystem> BoundParticleSystem;
  ParticlesMode Mode = ParticlesMode::Play;
  /// Emit mode: particles per play, times the intensity (at least one).
  int EmitCount = 10;
  /// Move the system to the play position before playing.
  bool MoveToPosition = false;
  /// Also drive the systems below it.
  bool WithChildren = true;

  void applyTo(Node& feedbackNode, Vector3 position, float intensity) const;
  void stopSystem(Node& feedbackNode) const;
};

class ParticlesFeedback : public PlayerFeedback, public ParticlesSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
};

class ParticlesFeedbackComponent : public LegacyFeedback, public ParticlesSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
  void CustomStopFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra

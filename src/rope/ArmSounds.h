// The rope arm's sounds: a feedback when the tip takes hold of something, a quiet loop while the
// finger stretches the arm whose pitch (and a little of its volume) follows the strain, and a
// whoosh feedback when a finger lets go of an arm that had reached out.
#pragma once
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class FeedbackPlayerBase;
class Player_Effects;
class RopeHandLogic;

class ArmSounds : public Component {
 public:
  /// The arm; the one on this node when unset.
  Ref<RopeHandLogic> rhl;
  /// Where the strain is read (LerpedStrain, 0..1); the one on this node when unset.
  Ref<Player_Effects> effects;
  /// Played at the tip's node when the tip takes hold.
  Ref<FeedbackPlayerBase> GrabFB;
  /// Played when the finger lets go and the arm is longer than its rest by WhooshMinStretch.
  Ref<FeedbackPlayerBase> ReleaseFB;
  float WhooshMinStretch = 0.5f;
  /// The stretch loop (an asset path); empty for none.
  std::string StretchClip;
  float StretchVolume = 0.25f;
  /// Loop pitch at strain 0 and at strain 1.
  float StretchMinPitch = 0.8f;
  float StretchMaxPitch = 1.6f;

  void onCreate() override;
  void onFrame() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void stretchLoop(bool stretching, float strain);
  bool holding_ = false;
  VoiceId loop_ = 0;
};

}  // namespace ra

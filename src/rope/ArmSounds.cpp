/*
 * Turns the arm's grab state, its stretch and the pointer into sounds, once per frame. The grab
 * and release feedbacks fire on single-frame changes, while the loop is a voice whose handle stays
 * in loop_ between frames. Disabling, destruction and an uninitialised arm all end that voice
 * through stretchLoop.
 */
#include "rope/ArmSounds.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/input/InputSystem.h"
#include "rope/Player_Effects.h"
#include "rope/RopeHandLogic.h"

namespace ra {

void ArmSounds::onCreate() {
  if (!rhl) rhl = node().getComponent<RopeHandLogic>();
  if (!effects) effects = node().getComponent<Player_Effects>();
}

void ArmSounds::onFrame() {
  RopeHandLogic* arm = rhl.get();
  if (!arm || !arm->isInitialized) {
    stretchLoop(false, 0);
    holding_ = false;
    return;
  }
  // holding_ still has the previous frame's state here, so a hold sounds once, when it starts.
  if (arm->canDragObject && !holding_)
    if (FeedbackPlayerBase* fb = GrabFB.get()) fb->Play(node().position(), 1);
  holding_ = arm->canDragObject;

  const Input& in = engine().subsystem<InputSystem>().input();
  const float stretch = arm->currentRHLength - arm->MinRhLength;
  if (in.pointerUp() && stretch > WhooshMinStretch)
    if (FeedbackPlayerBase* fb = ReleaseFB.get()) fb->Play(node().position(), 1);
  float strain = effects ? std::clamp(effects->LerpedStrain, 0.0f, 1.0f) : 0.0f;
  stretchLoop(in.pointerHeld() && stretch > 0.05f, strain);
}

void ArmSounds::onDisable() { stretchLoop(false, 0); }
// A loop outlives nothing that started it: the scene going takes it along.
void ArmSounds::onDestroy() { stretchLoop(false, 0); }

void ArmSounds::stretchLoop(bool stretching, float strain) {
  AudioSystem* audio = engine().findSubsystem<AudioSystem>();
  if (!audio) return;
  if (!stretching || StretchClip.empty()) {
    if (loop_) audio->stop(loop_);
    loop_ = 0;
    return;
  }
  // With the default settings, strain 0.5 gives pitch 1.2 and volume 0.25 * 0.8 = 0.2.
  float pitch = StretchMinPitch + (StretchMaxPitch - StretchMinPitch) * strain;
  float volume = StretchVolume * (0.6f + 0.4f * strain);
  // A voice already playing is only retuned below, so the loop does not restart every frame.
  if (!audio->playing(loop_)) {
    loop_ = audio->play(StretchClip, volume, pitch, true);
    return;
  }
  audio->setPitch(loop_, pitch);
  audio->setVolume(loop_, volume);
}

}  // namespace ra

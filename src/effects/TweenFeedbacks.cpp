/*
 * Turns a feedback's play into one call on a tween held by reference, and does nothing when that
 * reference is empty. The Mode-driven classes share sendTweenCommand, while the other two always
 * restart their tween.
 */
#include "effects/TweenFeedbacks.h"

#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace ra {

// Takes the base type DesignerTween, so animations and paths go through the same switch.
void sendTweenCommand(DesignerTween& target, TweenCommandModes mode) {
  switch (mode) {
    case TweenCommandModes::DOPlay:
      target.Play();
      break;
    case TweenCommandModes::DOPlayBackwards:
      target.PlayBackwards();
      break;
    case TweenCommandModes::DOPlayForward:
      target.PlayForward();
      break;
    case TweenCommandModes::DOPause:
      target.Pause();
      break;
    case TweenCommandModes::DOTogglePause:
      target.TogglePause();
      break;
    case TweenCommandModes::DORewind:
      target.Rewind();
      break;
    case TweenCommandModes::DORestart:
      target.Restart();
      break;
    case TweenCommandModes::DOComplete:
      target.Complete();
      break;
    case TweenCommandModes::DOKill:
      target.Kill();
      break;
  }
}

void TweenAnimationFeedback::CustomPlayFeedback(Vector3, float) {
  if (TweenAnimation* t = TargetTweenAnimation.get()) sendTweenCommand(*t, Mode);
}

void TweenAnimationFeedback::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  // The base stop runs first and is needed because this override replaces it; the pause follows
  // whatever Mode the play used.
  LegacyFeedback::CustomStopFeedback(position, feedbacksIntensity);
  if (TweenAnimation* t = TargetTweenAnimation.get()) t->Pause();
}

void TweenPathFeedback::CustomPlayFeedback(Vector3, float) {
  if (TweenPath* t = TargetTweenPath.get()) sendTweenCommand(*t, Mode);
}

void TeskFeedbackTweenAnim::CustomPlayFeedback(Vector3, float) {
  if (!Active) return;
  // Restart rather than Play, so a repeated play begins again from the start even when the tween
  // is midway or finished.
  if (TweenAnimation* t = TweenObj.get()) t->Restart();
}

void PlayerFeedback_TeskTweenAnim::CustomPlayFeedback(Vector3, float) {
  if (!Active) return;
  if (TweenAnimation* t = TweenObj.get()) t->Restart();
}

}  // namespace ra

/*
 * Turns a feedback play, a node's activation or a contact into one call on a text spawner or
 * feedback player. Each path gives up quietly when its target or manager is absent, so an unwired
 * trigger does nothing.
 */
#include "effects/EffectTriggers.h"

#include <algorithm>

#include "debug/TeskUtilities.h"
#include "effects/InteractivityManager.h"
#include "effects/InteractivityManager_UI.h"
#include "platform/camera/Camera.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Contact.h"

namespace ra {

void PlayerFeedback_CanvasPraise::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  InteractivityManager* im =
      owner() ? InteractivityManager::im.get(owner()->engine()) : InteractivityManager::im.get();
  InteractivityManager_UI* ui =
      owner() ? InteractivityManager_UI::imui.get(owner()->engine()) : InteractivityManager_UI::imui.get();
  if (!im || !ui) return;
  Vector3 at = position + Offset;
  // The point goes to viewport space and back with v.z untouched, so its depth is kept while it
  // moves across the screen; without a camera it is used as is.
  if (Camera* cam = TeskUtilities::MainCamera()) {
    Vector3 v = cam->worldToViewportPoint(at);
    v.x = std::clamp(v.x, ScreenMargin, 1 - ScreenMargin);
    v.y = std::min(v.y, 1 - ScreenMargin);
    at = cam->viewportToWorldPoint(v);
  }
  ui->PlayCanvas_SpawnPraise(Preset, at, im->GetRandomText(), Delay);
}

void PlayFeedbackOnEnable::onFrame() {
  if (!pending_) return;
  // Cleared before Play, so a re-activation during the play can ask for another.
  pending_ = false;
  if (FeedbackPlayerBase* f = Feedback.get()) f->Play(node().position(), 1);
}

void FeedbackOnImpact::onContactBegin(const ContactInfo& contact) {
  FeedbackPlayerBase* f = Feedback.get();
  if (!f || contact.relativeVelocity.length() < MinRelativeSpeed) return;
  Vector3 point = contact.contacts.empty() ? node().position() : contact.contacts.front().point;
  f->Play(point, 1);
}

}  // namespace ra

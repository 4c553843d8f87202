#include "effects/EffectTriggers.h"

#include "effects/InteractivityManager.h"
#include "effects/InteractivityManager_UI.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Contact.h"

namespace ra {

void PlayerFeedback_CanvasPraise::CustomPlayFeedback(Vector3 position, float) {
  if (!Active) return;
  InteractivityManager* im = InteractivityManager::im.get();
  InteractivityManager_UI* ui = InteractivityManager_UI::imui.get();
  if (!im || !ui) return;
  ui->PlayCanvas_SpawnSmallText(Preset, position + Offset, im->GetRandomText(), Delay);
}

void PlayFeedbackOnEnable::onFrame() {
  if (!pending_) return;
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

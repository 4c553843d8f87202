// Small links from the engine's calls and from feedback players to the effect entry points whose
// arguments an editor-wired event cannot carry: a canvas praise text at a feedback's play position,
// a feedback player played when a node appears, and one played on a hard contact.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class FeedbackPlayerBase;

/// At each play: a random stock text of InteractivityManager::im over the play position (plus
/// Offset, world units) through InteractivityManager_UI::imui, with preset Preset after Delay
/// seconds; one praise shows at a time (a new one ends the last). The point is kept ScreenMargin (a fraction of the screen) away from the sides and the
/// top, so a word centred over an enemy at the edge stays readable.
class PlayerFeedback_CanvasPraise : public PlayerFeedback {
 public:
  int Preset = 0;
  float Delay = 0;
  Vector3 Offset;
  float ScreenMargin = 0.25f;
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

/// Plays Feedback at this node in the first frame after the node becomes active (the player's
/// own activation has settled by then).
class PlayFeedbackOnEnable : public Component {
 public:
  Ref<FeedbackPlayerBase> Feedback;
  void onEnable() override { pending_ = true; }
  void onFrame() override;

 private:
  bool pending_ = false;
};

/// Plays Feedback at the contact point of a contact at least MinRelativeSpeed hard.
class FeedbackOnImpact : public Component {
 public:
  Ref<FeedbackPlayerBase> Feedback;
  /// World units per second.
  float MinRelativeSpeed = 3;
  void onContactBegin(const ContactInfo& contact) override;
};

}  // namespace ra

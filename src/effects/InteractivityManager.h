// Scene-wide floating texts: a small text (such as "+1") at any world position and a big text
// anchored at BigTextPos, both drawn by feedback players holding a floating-text feedback. The
// latest instance is reachable through `im`; FXManager (through `fx`) plays the "+1" text with one
// more effect.
#pragma once
#include <string>
#include <vector>

#include "effects/ColorsManager.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class FeedbackPlayer;
class FeedbackPlayerBase;
class FloatingTextFeedback;
class InteractivityManager_UI;

class InteractivityManager : public Component {
 public:
  static InstanceSlot<InteractivityManager> im;
  /// The canvas text manager on this node; looked up at creation.
  Ref<InteractivityManager_UI> imui;
  /// Plays the small text; holds a floating-text feedback.
  Ref<FeedbackPlayer> FB_SmallText;
  /// Plays the big text; holds a floating-text feedback.
  Ref<FeedbackPlayer> FB_BigText;
  /// Anchor of the big text.
  Ref<Node> BigTextPos;
  /// Stock texts for the big text.
  std::vector<std::string> RandomTexts;
  /// Designer data only.
  static Vector3 defaultSpawnPos;

  /// Finds the floating-text feedbacks of the two players.
  void Init();
  void Play_IMSmallText(Vector3 SpawnPos, std::string Text);
  /// Shows Message (or a random stock text) through the small-text player at BigTextPos read as
  /// a screen point.
  void Play_IMBigText(bool randomText, std::string Message);
  /// Shows Text at SpawnPos; overrideColor forces the constant opaque colour of palette entry
  /// CustomColor (kept for later calls that do not override).
  void SpawnSmallText(std::string Text, Vector3 SpawnPos, bool overrideColor, CMColors CustomColor);
  void SpawnBigText(bool useRandom, std::string Text, Vector3 SpawnPos);
  /// A uniformly chosen stock text ("" when there is none).
  std::string GetRandomText() const;
  /// Moves BigTextPos to the world point at the top centre of the screen and returns that point.
  Vector3 SetSpawPos();

  /// The floating-text feedbacks found by Init (null when their player is gone or has none).
  FloatingTextFeedback* Small_FloatingText() const;
  FloatingTextFeedback* Big_FloatingText() const;

  void onCreate() override;

 private:
  FloatingTextFeedback* small_ = nullptr;  // owned by FB_SmallText; read only while it lives
  FloatingTextFeedback* big_ = nullptr;    // owned by FB_BigText
};

class FXManager : public Component {
 public:
  static InstanceSlot<FXManager> fx;
  /// Played with the "+1" text.
  Ref<FeedbackPlayerBase> Effect1;

  /// The "+1" small text at Pos and Effect1 at Pos.
  void Play_LaunchJump(Vector3 Pos);
  void onCreate() override { fx = this; }
};

/// Plays FXManager::Play_LaunchJump at this node when a wired event (a release of the rope arm's
/// hold, say) calls Launched: the event carries no position.
class LaunchJumpRelay : public Component {
 public:
  void Launched();
};

}  // namespace ra

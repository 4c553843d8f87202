// A pointer image (a hand) under the primary pointer for screen recordings, shown and hidden by one
// of three schemes of mouse button 0 and space, with a scale punch on clicks. X switches it off for
// the rest of the scene. Recording runs switch AllowShowing on for every scene they load.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace ra {

class Canvas;
class UIRect;

class Tesk_MouseDisplayer : public Component {
 public:
  enum class PointerDisplayControls { AutoEnableDisableOnMouse = 0, HoldSpaceToEnable = 1, HoldSpaceToDisable = 2 };

  /// The displayer created last.
  static InstanceSlot<Tesk_MouseDisplayer> md;
  /// Master switch; X clears it and nothing sets it again in the scene.
  bool AllowShowing = false;
  PointerDisplayControls DisplayControls = PointerDisplayControls::AutoEnableDisableOnMouse;
  Ref<Canvas> pointerCanvas;
  Ref<UIRect> CurrentPointer;
  /// The click punch, kept after it completes so it can be replayed.
  TweenHandle clickTween;

  void SetActiveDisplay(bool showDisplay);
  void StopDisplay();
  void FollowHand();
  void HandleDisplays();
  /// Restarts the punch from its beginning, then waits a frame.
  Sequence ClickFX();

  void onCreate() override;
  void onFirstFrame() override { SetActiveDisplay(false); }
  void onFrame() override;

 private:
  void showAt(bool show);
};

/// Plays the win feedbacks on 1 and the lose feedbacks on 2, so either effect can be seen at any
/// moment of a recording.
class FeedbackPlayerBase;
class Tesk_Cpi_Settings : public Component {
 public:
  Ref<FeedbackPlayerBase> WinGameFB;
  Ref<FeedbackPlayerBase> LoseGameFB;

  void onFrame() override;
};

}  // namespace ra

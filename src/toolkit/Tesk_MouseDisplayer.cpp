#include "toolkit/Tesk_MouseDisplayer.h"

#include "debug/CanvasPositionExtensions.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ra {

InstanceSlot<Tesk_MouseDisplayer> Tesk_MouseDisplayer::md;

void Tesk_MouseDisplayer::onCreate() {
  md = this;
  if (UIRect* image = CurrentPointer.get()) {
    Tween& punch = engine().subsystem<Tweens>().punchScale(image->node(), {0.5f, 0.5f, 0.5f}, 0.2f, 10, 1);
    punch.setAutoKill(false);
    punch.pause();
    clickTween = engine().subsystem<Tweens>().handle(punch);
  }
}

void Tesk_MouseDisplayer::SetActiveDisplay(bool showDisplay) {
  if (UIRect* image = CurrentPointer.get()) image->node().setActive(showDisplay);
}

void Tesk_MouseDisplayer::StopDisplay() {
  if (!engine().subsystem<InputSystem>().input().keyDown("x")) return;
  AllowShowing = false;
  SetActiveDisplay(false);
}

void Tesk_MouseDisplayer::FollowHand() {
  UIRect* image = CurrentPointer.get();
  Canvas* canvas = pointerCanvas.get();
  if (!image || !canvas) return;
  Vector3 screen{engine().subsystem<InputSystem>().input().pointerPosition(), 0};
  // On a world canvas the image first goes to the pointer's point on the camera's plane; a screen
  // canvas's world space is its pixels, where the anchored position below is all that counts.
  if (canvas->renderMode == Canvas::RenderMode::World)
    if (Camera* cam = Camera::main(engine())) {
      Vector3 w = cam->screenToWorldPoint(screen);
      image->node().setPosition({w.x, w.y, cam->node().position().z});
    }
  image->setAnchoredPosition(CanvasPositionExtensions::ScreenToCanvasPosition(*canvas, screen).xy());
}

void Tesk_MouseDisplayer::showAt(bool show) {
  FollowHand();
  SetActiveDisplay(show);
}

void Tesk_MouseDisplayer::HandleDisplays() {
  const Input& in = engine().subsystem<InputSystem>().input();
  switch (DisplayControls) {
    case PointerDisplayControls::AutoEnableDisableOnMouse:
      // The press is tested before the release: a click inside one frame leaves the image hidden.
      if (in.pointerDown()) showAt(true);
      if (in.pointerUp()) showAt(false);
      break;
    case PointerDisplayControls::HoldSpaceToEnable:
      showAt(in.key("space"));
      if (in.key("space") && in.pointerDown()) startSequence(ClickFX());
      break;
    case PointerDisplayControls::HoldSpaceToDisable:
      showAt(!in.key("space"));
      if (in.pointerDown()) startSequence(ClickFX());
      break;
  }
}

Sequence Tesk_MouseDisplayer::ClickFX() {
  // Each click starts the punch over; punches never stack.
  clickTween.restart(true);
  co_await NextFrame{};
}

void Tesk_MouseDisplayer::onFrame() {
  StopDisplay();
  FollowHand();
  if (AllowShowing) HandleDisplays();
}

void Tesk_Cpi_Settings::onFrame() {
  const Input& in = engine().subsystem<InputSystem>().input();
  if (in.keyDown("1")) {
    if (FeedbackPlayerBase* fb = WinGameFB.get()) fb->Play();
  } else if (in.keyDown("2")) {
    if (FeedbackPlayerBase* fb = LoseGameFB.get()) fb->Play();
  }
}

}  // namespace ra

/*
 * Shows floating texts by writing the message into a floating-text feedback and then playing the
 * feedback player that owns it. The value must be set before Play. Some paths use the feedbacks
 * cached by Init, while the Spawn methods look them up on each call. A launch event travels from
 * LaunchJumpRelay through FXManager to SpawnSmallText.
 */
#include "effects/InteractivityManager.h"

#include "debug/TeskUtilities.h"
#include "effects/InteractivityManager_UI.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FloatingText.h"

namespace ra {

InstanceSlot<InteractivityManager> InteractivityManager::im;
Vector3 InteractivityManager::defaultSpawnPos{0, 0, 0};
InstanceSlot<FXManager> FXManager::fx;

void InteractivityManager::onCreate() {
  im = this;
  Init();
  imui = getComponent<InteractivityManager_UI>();
}

void InteractivityManager::Init() {
  small_ = FB_SmallText ? FB_SmallText->getFeedback<FloatingTextFeedback>() : nullptr;
  big_ = FB_BigText ? FB_BigText->getFeedback<FloatingTextFeedback>() : nullptr;
}

// The cached pointer is owned by the player, so the player reference is tested first; otherwise a
// destroyed player would leave a dangling pointer.
FloatingTextFeedback* InteractivityManager::Small_FloatingText() const {
  return FB_SmallText ? small_ : nullptr;
}
FloatingTextFeedback* InteractivityManager::Big_FloatingText() const { return FB_BigText ? big_ : nullptr; }

void InteractivityManager::Play_IMSmallText(Vector3 SpawnPos, std::string Text) {
  FloatingTextFeedback* f = Small_FloatingText();
  if (!f) return;
  f->Value = std::move(Text);
  FB_SmallText->Play(SpawnPos, 1);
}

// Only x and y come from the converted anchor; the depth is replaced by the camera's own z.
void InteractivityManager::Play_IMBigText(bool randomText, std::string Message) {
  if (randomText) Message = GetRandomText();
  Camera* cam = TeskUtilities::MainCamera();
  FloatingTextFeedback* f = Small_FloatingText();
  if (!cam || !f || !BigTextPos) return;
  Vector3 w = cam->screenToWorldPoint(BigTextPos->position());
  f->Value = std::move(Message);
  // The big message goes through the small-text player, at the camera's depth.
  FB_SmallText->Play(Vector3{w.x, w.y, cam->node().position().z}, 1);
}

void InteractivityManager::SpawnSmallText(std::string Text, Vector3 SpawnPos, bool overrideColor,
                                          CMColors CustomColor) {
  FloatingTextFeedback* f = FB_SmallText ? FB_SmallText->getFeedback<FloatingTextFeedback>() : nullptr;
  if (!f) return;
  f->Value = std::move(Text);
  if (overrideColor) {
    ColorsManager* cm = ColorsManager::cm.get(engine());
    // When no palette entry is found, the text still plays with the colour settings the feedback
    // already had.
    if (auto entry = cm ? cm->GetColorsInfo(int(CustomColor)) : std::nullopt) {
      Color c = entry->spriteColor;
      f->ForceColor = true;
      // The same colour and full alpha at times 0 and 1 make the gradient constant.
      f->AnimateColorGradient = Gradient({{c, 0}, {c, 1}}, {{1, 0}, {1, 1}});
    }
  }
  FB_SmallText->Play(SpawnPos, 1);
}

void InteractivityManager::SpawnBigText(bool useRandom, std::string Text, Vector3 SpawnPos) {
  if (useRandom) Text = GetRandomText();
  FloatingTextFeedback* f = FB_BigText ? FB_BigText->getFeedback<FloatingTextFeedback>() : nullptr;
  if (!f) return;
  f->TargetTransform = BigTextPos;
  f->Value = std::move(Text);
  FB_BigText->Play(SpawnPos, 1);
}

std::string InteractivityManager::GetRandomText() const {
  if (RandomTexts.empty()) {
    Log::warning("InteractivityManager: RandomTexts is empty");
    return {};
  }
  // Relies on an exclusive upper bound: with 3 texts the index must be 0, 1 or 2.
  return RandomTexts[size_t(Random::range(0, int(RandomTexts.size())))];
}

Vector3 InteractivityManager::SetSpawPos() {
  CameraSystem& screen = engine().subsystem<CameraSystem>();
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return Vector3::zero();
  Vector3 w =
      cam->screenToWorldPoint(Vector3{float(screen.screenWidth() / 2), float(screen.screenHeight()), 0});
  // The anchor's depth is the camera's z negated, so a camera at z -10 puts it at 10. The returned
  // point keeps its own z.
  if (BigTextPos) BigTextPos->setPosition(Vector3{w.x, w.y, -cam->node().position().z});
  return w;
}

// The text and the effect are independent: if either is absent, the other still plays.
void FXManager::Play_LaunchJump(Vector3 Pos) {
  if (InteractivityManager* m = InteractivityManager::im.get(engine()))
    m->SpawnSmallText("+1", Pos, false, CMColors::unknown);
  if (FeedbackPlayerBase* e = Effect1.get()) e->Play(Pos, 1);
}

void LaunchJumpRelay::Launched() {
  if (FXManager* f = FXManager::fx.get(engine())) f->Play_LaunchJump(node().position());
}

}  // namespace ra

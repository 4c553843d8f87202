/*
 * Shows one mood at a time by switching the eyes and mouth nodes of the listed pairs. SetState
 * hides all pairs before showing the matching ones, so a piece shared by two moods ends up
 * visible.
 */
#include "enemies/Tesk_FaceController.h"

namespace ra {

void FaceExpressionClass::EnableFace() {
  if (Eyes) Eyes->setActive(true);
  if (Mouth) Mouth->setActive(true);
}

void FaceExpressionClass::DisableFace() {
  if (Eyes) Eyes->setActive(false);
  if (Mouth) Mouth->setActive(false);
}

const char* faceExpressionName(FaceExpressions e) {
  switch (e) {
    case FaceExpressions::Normal:
      return "Normal";
    case FaceExpressions::Happy:
      return "Happy";
    case FaceExpressions::Sad:
      return "Sad";
    case FaceExpressions::Cranky:
      return "Cranky";
    case FaceExpressions::Dead:
      return "Dead";
  }
  return "?";
}

void Tesk_FaceController::SetState(FaceExpressions assignState) {
  // As myState starts at Normal, asking a fresh controller for Normal leaves the nodes as
  // authored.
  if (assignState == myState) return;
  HideFaces();
  EnableFace(assignState);
}

void Tesk_FaceController::HideFaces() {
  for (FaceExpressionClass& e : allExpressions) e.DisableFace();
}

void Tesk_FaceController::EnableFace(FaceExpressions state) {
  for (FaceExpressionClass& e : allExpressions)
    if (e.Expression == state) e.EnableFace();
  // Recorded even when no entry matches; after SetState the face then shows none of the listed
  // pieces.
  myState = state;
}

}  // namespace ra

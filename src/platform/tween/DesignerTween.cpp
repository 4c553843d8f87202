/*
 * Commands go through ensure(), which builds the tween on the first call and afterwards only looks
 * it up through the weak handle, so a killed tween stays gone until Restart builds a new one.
 */
#include "platform/tween/DesignerTween.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace ra {

Tween* DesignerTween::rebuild() {
  // Set even when build() fails, so later commands other than Restart do not try again.
  built_ = true;
  Tweens& tweens = engine().subsystem<Tweens>();
  Tween* t = build(tweens);
  if (!t) return nullptr;
  t->setEase(easeType)
      .setDelay(delay)
      .setLoops(loops, loopType)
      .setAutoKill(autoKill)
      .setRelative(isRelative);
  t->setUnscaled(useUnscaledTime);
  // A new state has playing set, so only a tween without autoPlay needs a call.
  if (!autoPlay) t->pause();
  handle_ = tweens.handle(*t);
  return t;
}

Tween* DesignerTween::ensure() {
  if (!built_) return rebuild();
  return handle_.get();
}

void DesignerTween::onFirstFrame() { ensure(); }

void DesignerTween::onDestroy() { handle_.kill(); }

void DesignerTween::Play() {
  if (Tween* t = ensure()) t->play();
}
void DesignerTween::PlayBackwards() {
  if (Tween* t = ensure()) t->playBackwards();
}
void DesignerTween::PlayForward() {
  if (Tween* t = ensure()) t->playForward();
}
void DesignerTween::Pause() {
  if (Tween* t = ensure()) t->pause();
}
void DesignerTween::TogglePause() {
  if (Tween* t = ensure()) t->togglePause();
}
void DesignerTween::Rewind() {
  if (Tween* t = ensure()) t->rewind();
}
void DesignerTween::Restart() {
  Tween* t = ensure();
  // A killed tween ignores restart(), so a new one is built and played even without autoPlay.
  if (!t && built_) {
    t = rebuild();
    if (t) t->play();
    return;
  }
  if (t) t->restart(true);
}
void DesignerTween::Complete() {
  if (Tween* t = ensure()) t->complete();
}
void DesignerTween::Kill() {
  if (Tween* t = ensure()) t->kill(false);
}

}  // namespace ra

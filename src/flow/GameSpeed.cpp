/*
 * Folds three overlapping holds (pause, hit-stop, slow motion) into one engine time scale. The
 * public calls change a hold's end, scale or flag and then run apply(), which does the writing;
 * onFrame() runs it again while something holds, and that is how an expired hold gets noticed.
 */
#include "flow/GameSpeed.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace ra {

InstanceSlot<GameSpeed> GameSpeed::gs;

void GameSpeed::onCreate() {
  // A second instance leaves the slot alone, and onEnable() then skips its subscription because
  // the slot is not its own.
  if (GameSpeed* live = gs.get(engine()); live && live != this) return;
  gs = this;
}

void GameSpeed::onEnable() {
  if (gs.get(engine()) != this) return;
  loaded_ = EventConnection(engine().subsystem<SceneManager>().sceneLoaded, [this] { ReleaseAll(); });
}

void GameSpeed::onDisable() { loaded_.disconnect(); }

void GameSpeed::HitStop(int frames, float scale) {
  const int now = engine().time().frameCount;
  hitStopScale_ = hitStopEndFrame_ > now ? std::min(hitStopScale_, scale) : scale;
  // At frame 100, HitStop(3, s) ends at 103: frames 100 to 102 are held and 103 releases. A
  // negative count adds nothing.
  hitStopEndFrame_ = std::max(hitStopEndFrame_, now + std::max(frames, 0));
  apply();
}

void GameSpeed::SlowMotion(float seconds, float scale) {
  const double now = engine().time().unscaledTime;
  slowScale_ = slowEnd_ > now ? std::min(slowScale_, scale) : scale;
  slowEnd_ = std::max(slowEnd_, now + std::max(seconds, 0.0f));
  apply();
}

void GameSpeed::SetPaused(bool paused) {
  paused_ = paused;
  apply();
}

void GameSpeed::ReleaseAll() {
  paused_ = false;
  hitStopEndFrame_ = 0;
  slowEnd_ = 0;
  apply();
}

void GameSpeed::onFrame() {
  const Time& t = engine().time();
  if (paused_) {
    // The pause stops the clocks the holds count, so a hold resumes where it was.
    if (hitStopEndFrame_ > t.frameCount) ++hitStopEndFrame_;
    if (slowEnd_ > t.unscaledTime) slowEnd_ += t.unscaledDeltaTime;
    return;
  }
  if (holding_) apply();
}

void GameSpeed::apply() {
  Time& t = engine().time();
  const bool hitStop = hitStopEndFrame_ > t.frameCount;
  const bool slow = slowEnd_ > t.unscaledTime;
  if (!hitStop) hitStopScale_ = 1;
  if (!slow) slowScale_ = 1;
  if (!paused_ && !hitStop && !slow) {
    if (holding_) t.timeScale = baseScale_;
    holding_ = false;
    return;
  }
  // Saved only on the first hold; a second one would otherwise record the slowed scale as the
  // base.
  if (!holding_) baseScale_ = t.timeScale;
  holding_ = true;
  t.timeScale = paused_ ? 0 : std::min({baseScale_, hitStopScale_, slowScale_});
}

}  // namespace ra

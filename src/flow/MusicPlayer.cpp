/*
 * Compares the clip that should be heard with the one playing and changes the voice only when they
 * differ or the voice has ended. voice_ and playing_ describe the same voice, so stopVoice()
 * resets both.
 */
#include "flow/MusicPlayer.h"

#include "flow/LevelUI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreSystem.h"

namespace ra {

bool MusicPlayer::musicOn() const { return engine().subsystem<StoreSystem>().getInt(kMusicOnKey, 1) != 0; }

std::string MusicPlayer::wantedClip() const {
  const AudioSystem& audio = engine().subsystem<AudioSystem>();
  if (!audio.mixing() || !audio.soundOn() || !musicOn()) return {};
  const LevelUI* screen = LevelUI::ui.get(engine());
  // Without a level screen the menu clip is chosen.
  return screen && screen->gameStarted() ? PlayClip : MenuClip;
}

void MusicPlayer::onFrame() {
  AudioSystem& audio = engine().subsystem<AudioSystem>();
  std::string wanted = wantedClip();
  // The sound switch stops every voice; a voice that ended so is started again when it comes back.
  if (wanted == playing_ && (wanted.empty() || audio.playing(voice_))) return;
  stopVoice();
  if (wanted.empty()) return;
  voice_ = audio.play(wanted, Volume, 1, true);
  // When play() returns 0, playing_ stays empty, so the next frame sees a difference and tries
  // again.
  playing_ = voice_ != 0 ? wanted : std::string();
}

void MusicPlayer::onDisable() { stopVoice(); }

void MusicPlayer::stopVoice() {
  if (voice_ != 0) engine().subsystem<AudioSystem>().stop(voice_);
  voice_ = 0;
  playing_.clear();
}

}  // namespace ra

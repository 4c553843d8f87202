// The background music: one looping clip per mood, the menu's while a level waits for its first
// touch (start overlay, meta screen) and the play loop once it has started. It lives on the game
// manager's node, so it carries on across scene loads. "MusicOn" in the store (default 1) turns it
// off; with "SoundOn" 0 the audio service plays nothing, music included. Music draws no random
// numbers and touches nothing but its voice, so a run's world is the same with or without it.
#pragma once
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace ra {

class MusicPlayer : public Component {
 public:
  static constexpr const char* kMusicOnKey = "MusicOn";

  /// Looped while no level is under way.
  std::string MenuClip;
  /// Looped while a level is played.
  std::string PlayClip;
  /// Voice volume; kept well below the effects.
  float Volume = 0.35f;

  /// The music switch of the settings (store "MusicOn", default on); read every frame, so a
  /// change stops or starts the music at the next one.
  bool musicOn() const;
  /// The clip that should be heard now ("" for none).
  std::string wantedClip() const;
  /// The clip of the music voice ("" while silent).
  const std::string& playingClip() const { return playing_; }

  void onFrame() override;
  void onDisable() override;

 private:
  void stopVoice();

  VoiceId voice_ = 0;
  std::string playing_;
};

}  // namespace ra

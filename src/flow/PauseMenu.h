// The pause of a level in play: the HUD's pause button freezes game time (the pause of GameSpeed)
// and shows a panel with RESUME, RETRY and SETTINGS. The button shows only while a level is played
// (started and not finished), so no press before the start or on the finished screen can pause,
// and a scene load (a retry, the next level) always ends the pause.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;
class SettingsPanel;

class PauseMenu : public Component {
 public:
  /// The HUD's pause button.
  Ref<Node> PauseButton;
  /// The pause panel (inactive at the start).
  Ref<Node> Panel;
  /// Opened over the panel by SETTINGS.
  Ref<SettingsPanel> Settings;

  void Pause();
  void Resume();
  /// Ends the pause and reloads the level.
  void Retry();
  void OpenSettings();
  bool paused() const;

  void onFrame() override;

 private:
  bool playing() const;
};

}  // namespace ra

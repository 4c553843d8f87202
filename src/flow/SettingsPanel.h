// The settings of the start overlay: a button opens a small panel with four switches, sound,
// music, vibration and camera shake, kept in the store ("SoundOn", "MusicOn", "VibrationOn",
// "ShakeOn", default on; the camera shake reads "ShakeOn" itself). While the panel is open the
// start overlay is hidden, so presses on the panel never start the level; closing it shows the
// overlay again unless the level has started.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;
class TextElement;

class SettingsPanel : public Component {
 public:
  /// The panel shown by OpenSettings (inactive at the start).
  Ref<Node> Panel;
  /// Hidden while the panel is open.
  Ref<Node> StartOverlay;
  Ref<TextElement> SoundLabel;
  Ref<TextElement> VibrationLabel;
  Ref<TextElement> MusicLabel;
  Ref<TextElement> ShakeLabel;
  /// The store key of the camera shake switch.
  static constexpr const char* kShakeOnKey = "ShakeOn";

  void OpenSettings();
  void CloseSettings();
  void ToggleSound();
  void ToggleVibration();
  void ToggleMusic();
  void ToggleShake();
  /// Writes every switch into its label ("SOUND ON", "MUSIC OFF", "SHAKE ON", ...).
  void RefreshLabels();

  void onCreate() override { RefreshLabels(); }
};

}  // namespace ra

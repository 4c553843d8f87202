// The settings of the start overlay: a button opens a small panel with two switches, sound and
// vibration, kept in the store ("SoundOn", "VibrationOn", default on). While the panel is open the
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

  void OpenSettings();
  void CloseSettings();
  void ToggleSound();
  void ToggleVibration();
  /// Writes both switches into their labels ("SOUND ON", "VIBRATION OFF", ...).
  void RefreshLabels();

  void onCreate() override { RefreshLabels(); }
};

}  // namespace ra

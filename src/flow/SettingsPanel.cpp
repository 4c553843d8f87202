#include "flow/SettingsPanel.h"

#include "flow/LevelUI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/Device.h"
#include "platform/ui/TextElement.h"

namespace ra {

void SettingsPanel::OpenSettings() {
  RefreshLabels();
  if (Node* p = Panel.get()) p->setActive(true);
  if (Node* o = StartOverlay.get()) o->setActive(false);
}

void SettingsPanel::CloseSettings() {
  if (Node* p = Panel.get()) p->setActive(false);
  LevelUI* screen = LevelUI::ui.get(engine());
  if (Node* o = StartOverlay.get(); o && !(screen && screen->gameStarted())) o->setActive(true);
}

void SettingsPanel::ToggleSound() {
  AudioSystem& audio = engine().subsystem<AudioSystem>();
  audio.setSoundOn(!audio.soundOn());
  RefreshLabels();
}

void SettingsPanel::ToggleVibration() {
  Device& device = engine().subsystem<Device>();
  device.setVibrationOn(!device.vibrationOn());
  RefreshLabels();
}

void SettingsPanel::RefreshLabels() {
  if (TextElement* t = SoundLabel.get())
    t->text = engine().subsystem<AudioSystem>().soundOn() ? "SOUND ON" : "SOUND OFF";
  if (TextElement* t = VibrationLabel.get())
    t->text = engine().subsystem<Device>().vibrationOn() ? "VIBRATION ON" : "VIBRATION OFF";
}

}  // namespace ra

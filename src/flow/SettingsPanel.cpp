/*
 * Flips the four switches and mirrors them in the labels. Sound and vibration go through their
 * services, while music and shake are integers written straight to the store. Each toggle ends in
 * RefreshLabels(), which reads all the switches back, so a label shows the stored state and not an
 * assumed one.
 */
#include "flow/SettingsPanel.h"

#include "flow/LevelUI.h"
#include "flow/MusicPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/Device.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextElement.h"

namespace ra {

void SettingsPanel::OpenSettings() {
  // Picks up switches changed elsewhere since the last refresh, before the panel is seen.
  RefreshLabels();
  if (Node* p = Panel.get()) p->setActive(true);
  if (Node* o = StartOverlay.get()) o->setActive(false);
}

void SettingsPanel::CloseSettings() {
  if (Node* p = Panel.get()) p->setActive(false);
  LevelUI* screen = LevelUI::ui.get(engine());
  // When the panel was opened from the pause menu the level has started, so the overlay stays
  // hidden instead of covering the game. With no level screen it is shown.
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

namespace {
// A missing key reads as 1, and any value but 0 counts as on, so the first toggle() on an empty
// store writes 0.
bool switchOn(Engine& engine, const char* key) { return engine.subsystem<StoreSystem>().getInt(key, 1) != 0; }

void toggle(Engine& engine, const char* key) {
  engine.subsystem<StoreSystem>().setInt(key, switchOn(engine, key) ? 0 : 1);
}

void label(TextElement* text, const char* name, bool on) {
  // A label that is not assigned is skipped, so a panel may leave some out.
  if (text) text->text = std::string(name) + (on ? " ON" : " OFF");
}
}  // namespace

void SettingsPanel::ToggleMusic() {
  toggle(engine(), MusicPlayer::kMusicOnKey);
  RefreshLabels();
}

void SettingsPanel::ToggleShake() {
  toggle(engine(), kShakeOnKey);
  RefreshLabels();
}

void SettingsPanel::RefreshLabels() {
  if (TextElement* t = SoundLabel.get())
    t->text = engine().subsystem<AudioSystem>().soundOn() ? "SOUND ON" : "SOUND OFF";
  if (TextElement* t = VibrationLabel.get())
    t->text = engine().subsystem<Device>().vibrationOn() ? "VIBRATION ON" : "VIBRATION OFF";
  label(MusicLabel.get(), "MUSIC", switchOn(engine(), MusicPlayer::kMusicOnKey));
  label(ShakeLabel.get(), "SHAKE", switchOn(engine(), kShakeOnKey));
}

}  // namespace ra

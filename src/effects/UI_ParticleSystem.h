// One pooled canvas text: styles its text element from a preset, places it over a world point (or
// at a canvas position), fades it in and out, moves it up with a random sideways drift and punches
// it when the preset asks. A return to the pool undoes a punch still running.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

struct AnimationPreset;
class Canvas;
class InteractivityManager_UI;
class TextElement;

class UI_ParticleSystem : public Component {
 public:
  /// The manager whose presets are used (on this node or above; the live one when not found).
  Ref<InteractivityManager_UI> imUI;
  /// The text element on this node or below.
  Ref<TextElement> UiText;
  /// The canvas of world-to-canvas conversions; set at every spawn.
  Ref<ra::Canvas> Canvas;

  void Init(ra::Canvas* can);
  const AnimationPreset& GetPreset(int index);
  void SpawnSmallText(int Preset, std::string TextValue, Vector3 WorldSpawnPos, bool UsePlaceholder);
  /// SpawnSmallText with UsePlaceholder: CanvasPos is a world position, not converted.
  void SpawnBigText(int Preset, std::string TextValue, Vector3 CanvasPos);
  void SetFontStyle(const AnimationPreset& animPreset);
  /// Local scale of the text element back to one.
  void Reset();
  Vector3 GetCanvasPosFromWorldPos(Vector3 WorldPos) const;

  void onCreate() override;
  void onDisable() override;
};

}  // namespace ra

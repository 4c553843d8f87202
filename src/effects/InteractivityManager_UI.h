// Canvas text particles: short texts on the UI canvas, over a world point (drifting up) or at a
// title place. Each text is a pooled instance of one template carrying UI_ParticleSystem, returned
// to the pool when its preset's Duration is over. The latest manager is reachable through `imui`.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/TemplateRef.h"
#include "platform/tween/Ease.h"

namespace ra {

class Canvas;
struct FontAsset;
class Node;
class UIRect;

/// One look and motion of a canvas text.
struct AnimationPreset {
  /// Seconds of life: the motion, the end of the fade-out, the return to the pool.
  float Duration = 1;
  /// Upward travel over the life, canvas units.
  float YMovement = 120;
  /// Sideways travel drawn between -XRandom and +XRandom, canvas units.
  float XRandom = 10;
  /// Designer data only.
  Vector3 Movement;
  Vector3 RandomMovement;
  Ease easeType = Ease::Unset;
  /// Colour before the fade-in.
  Color TextColor{0, 0, 0, 0};
  /// A short scale punch at spawn.
  bool shake = false;
  float fontSize = 0;
  std::shared_ptr<FontAsset> fontType;
};

class InteractivityManager_UI : public Component {
 public:
  static InstanceSlot<InteractivityManager_UI> imui;
  /// The pooled text template (with a UI_ParticleSystem on its root).
  TemplateRef textParticleSystemPrefab;
  /// Where title texts appear.
  Ref<UIRect> CanvasTitlePos;
  /// The canvas texts are spawned under (on this node or below it).
  Ref<Canvas> canvas;
  std::vector<AnimationPreset> AnimationPresets;

  /// The preset at index; outside the list a default preset, with a warning.
  const AnimationPreset& GetPreset(int index) const;
  /// After delay seconds, a text over worldpos rising with preset.
  void PlayCanvas_SpawnSmallText(int preset, Vector3 worldpos, std::string Text, float delay);
  /// A text at CanvasTitlePos now.
  void PlayCanvas_SpawnBigText(int preset, std::string Text);
  /// As PlayCanvas_SpawnSmallText, for praise: one shows at a time, so a praise that appears ends
  /// the one still on screen instead of being drawn over it.
  void PlayCanvas_SpawnPraise(int preset, Vector3 worldpos, std::string Text, float delay);

  void onCreate() override { imui = this; }

 private:
  Sequence Co(int preset, Vector3 worldpos, std::string Text, float delay);
  Sequence PraiseCo(int preset, Vector3 worldpos, std::string Text, float delay);
  /// Steps 2 to 5 of a spawn: the instance, its return and its canvas; null when none came.
  class UI_ParticleSystem* spawnText(const AnimationPreset& p);

  Ref<Node> praise_;         // the praise on screen, if it is still the use that praiseUse_ names
  uint32_t praiseUse_ = 0;   // the pool's spawn count of that instance when the praise took it
};

}  // namespace ra

// Scene stepping for developers: shows the running scene's build index and offers reload, next and
// previous, bound to on-screen buttons. An index past either end of the build list is refused by
// the scene manager with an error line, and the scene stays.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class TextElement;

class Tesk_DebugManager : public Component {
 public:
  /// Shows "indx: " and the active build index.
  Ref<TextElement> SceneNum;

  void ReloadScene();
  void nextScene();
  void previousScene();

  void onFrame() override;

 private:
  int activeIndex() const;
  void load(int buildIndex);
};

/// Marks a scene-stepping rig that carries extra developer widgets; no fields, no behaviour.
class Tesk_DebugManagerExtension : public Component {};

}  // namespace ra

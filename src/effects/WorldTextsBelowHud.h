// Keeps the texts that float over the level clear of the HUD: world texts (hit texts, K.O., "+1")
// and the canvas texts of UI_ParticleSystem (praise). Each frame, after everything has moved them,
// a text whose top would reach into the HUD band is put down until its top is Margin pixels below
// the band. The band runs from the top of the screen down to the lowest edge of what the screen
// canvases show pinned to their top edge (a rectangle anchored at the top, or inside one): the
// counters, the level label, the roster; not pooled things passing over it, such as flying coins.
// A world text rising from below into a praise, or into another world text, is held under it in
// the same way (a K.O. under the "+1" of the release just before).
#pragma once
#include "platform/core/Component.h"

namespace ra {

class Camera;

class WorldTextsBelowHud : public Component {
 public:
  /// Pixels kept between the HUD's lowest edge and a text's top.
  float Margin = 16;

  /// Screen y (pixels from the bottom) of the HUD band's lower edge; the screen height when the
  /// screen shows no HUD.
  float hudBottom(float screenHeight) const;

  void onAfterFrame() override;

 private:
  /// Praise below limit (screen y), then world texts below limit and below what is above them.
  void place(Camera& cam, float limit) const;
};

}  // namespace ra

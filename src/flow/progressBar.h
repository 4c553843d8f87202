// Shows on a UI image how far the player has come along the level's depth (world z) from the
// start marker to the end marker. The markers are read once before the first frame and hidden.
#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Image;
class Node;

class progressBar : public Component {
 public:
  /// World z of the end marker, read before the first frame.
  float max = 0;
  /// World z of the start marker, read before the first frame.
  float min = 0;
  /// World z of the player, read every frame.
  float current = 0;
  /// Its fill amount shows the progress.
  Ref<Image> mask;
  /// Coloured with color every frame.
  Ref<Image> fill;
  Color color = Color::white();
  Ref<Node> PlayerTransform;
  /// Marks the end of the level; its mesh renderer is hidden in play.
  Ref<Node> EndPointTransform;
  /// Marks the start of the level; its mesh renderer is hidden in play.
  Ref<Node> StartPointTransform;

  /// Progress 0..1 of a depth between the markers. Markers at the same depth give 1 at or beyond
  /// the end and 0 before it, never NaN.
  static float progress(float current, float min, float max);

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace ra

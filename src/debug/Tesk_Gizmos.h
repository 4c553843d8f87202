// Marker settings for editor-side drawing (a rectangle, a wire rectangle, a sphere and a label).
// Data only: nothing of it runs in the game, which is why it has no hooks.
#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class Tesk_Gizmos : public Component {
 public:
  bool ScaleWithTransform = true;
  bool OnlyOnSelected = true;
  bool DrawRect = false;
  Vector3 RectBounds;
  bool DrawWireRect = false;
  Vector3 RectWireBounds;
  bool DrawSphere = false;
  float Radius = 0;
  Color GizmosColor = Color::clear();
  Vector3 m_Offset;
  bool WriteText = false;
  std::string TextToWrite;
  Color TextColor = Color::white();
  int TextFontSize = 10;
  Vector3 TextOffset;
};

}  // namespace ra

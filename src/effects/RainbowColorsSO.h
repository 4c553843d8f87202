// A data asset handing out materials from a list in order or at random, and the two holders of
// designer data that carry no behaviour.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace ra {

class RainbowColorsSO {
 public:
  /// Numbered the other way round from ColorsManager::Methods.
  enum class getColorMethods { Random = 0, Sequential = 1 };

  /// Stored for the designer; GetNextColor takes the method as an argument.
  getColorMethods myMethod = getColorMethods::Random;
  std::vector<MaterialRef> MaterialsList;

  /// The material after Index (in order, wrapping) or a random one; AlwaysNewMaterial never
  /// repeats Index when another exists. Null for an empty list. The caller keeps the index.
  MaterialRef GetNextColor(getColorMethods Method, int Index, bool AlwaysNewMaterial) const;
  /// The index GetNextColor takes its material from (-1 for an empty list).
  int nextIndex(getColorMethods Method, int Index, bool AlwaysNewMaterial) const;
};

/// Designer data only.
class Tesk_ColorManager_Controller : public Component {
 public:
  int slot = 0;
};

/// Designer data only.
class ColorManager_Settings {};

}  // namespace ra

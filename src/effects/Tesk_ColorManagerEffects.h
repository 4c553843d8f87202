// The material colour switcher: for each of a set of shared materials, several named-colour sets,
// of which the selected one is written into the material. The materials are shared assets, so
// every renderer using one changes with it; a level picks its look with SetMaterialColors.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace ra {

/// One colour property of a material.
struct ColorProperty {
  Color color;
  /// The material's property name, such as "_BaseColor".
  std::string name;
  ColorProperty() = default;
  ColorProperty(Color c, std::string n) : color(c), name(std::move(n)) {}
};

/// One colour set of a material.
struct MaterialColors {
  std::vector<ColorProperty> colors;
  MaterialColors() = default;
  explicit MaterialColors(const MaterialRef& /*material*/) {}
};

/// One shared material with its alternative colour sets.
struct MultipleColorProperties {
  MaterialRef meterial;
  std::vector<MaterialColors> properties;
  /// 0-based index into properties of the set that is applied.
  int selectedProperty = 0;
  MultipleColorProperties() = default;
  explicit MultipleColorProperties(MaterialRef m) : meterial(std::move(m)), properties(1) {}
};

class Tesk_ColorManagerEffects : public Component {
 public:
  std::vector<MultipleColorProperties> materials;

  /// Writes each material's selected colour set into it. An entry whose selection indexes no set
  /// (or that has no material) is skipped with a warning.
  void Refresh();
  /// Selects set slot - 1 (slot is 1-based) on every entry that has it, then Refresh.
  void SetMaterialColors(int slot);
};

/// Picks a colour set of the switcher on the same node when the level starts, so each level gets
/// its own look from the same shared materials.
class LevelColorSet : public Component {
 public:
  /// 1-based colour set number handed to SetMaterialColors.
  int slot = 1;
  void onCreate() override;
};

}  // namespace ra

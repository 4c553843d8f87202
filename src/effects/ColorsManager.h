// The level's palette: an ordered list of (material, colour) entries addressed by index. Effects
// recolour particle bursts through it and draw the next index in order or at random. A scene holds
// at most one manager; the latest one created is reachable through `cm`. Indices outside the
// palette change nothing and are reported as warnings.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace ra {

class Tesk_ColorManagerEffects;
class Tesk_ParticleSystem;

/// Named palette indices for callers that pass an index as a number.
enum class CMColors { unknown = 0, Blue = 1 };

class ColorsManager : public Component {
 public:
  /// One palette entry.
  struct ColorsClass {
    /// Put on recoloured particle renderers (and their trails).
    MaterialRef colorMat;
    /// Put into the start colour of recoloured particle systems.
    Color spriteColor;
    ColorsClass() = default;
    ColorsClass(MaterialRef mat, Color c) : colorMat(std::move(mat)), spriteColor(c) {}
  };
  /// How GetNextColor picks the next index.
  enum class Methods { Sequential = 0, Random = 1 };

  /// The material colour switcher on this node; looked up at creation.
  Ref<Tesk_ColorManagerEffects> cme;
  /// The latest manager created; not cleared when its scene goes (it then reads as missing).
  static InstanceSlot<ColorsManager> cm;
  /// The palette; index = palette index.
  std::vector<ColorsClass> colorsInfo;
  /// The palette's distinct materials in first-seen order (derived by InitializeLists).
  std::vector<MaterialRef> MaterialsList;
  /// The palette's distinct colours in first-seen order (derived by InitializeLists).
  std::vector<Color> ColorsList;

  /// Rebuilds MaterialsList and ColorsList from the palette.
  void InitializeLists();
  /// Rebuilds the palette from the switcher's materials and their "_BaseColor".
  void AutoFillColors();
  /// AutoFillColors, then InitializeLists.
  void Refresh();
  /// Puts entry ColorID's material on ps.MaterialsToChange and its colour into the start colour of
  /// ps.ColorsToChange. Nothing for a missing ps; a warning and nothing for an index outside.
  void ChangeColors(Tesk_ParticleSystem* ps, int ColorID);
  /// The next palette index after ReadyOnIndex (the index used last), also written to
  /// _currentIndex. Random mode with AlwaysNewMaterial never repeats ReadyOnIndex when it can.
  int GetNextColor(Methods Method, int ReadyOnIndex, int& _currentIndex, bool AlwaysNewMaterial,
                   bool LoopSequence);
  /// The entry at ColorIndex, or none (with a warning) outside the palette.
  std::optional<ColorsClass> GetColorsInfo(int ColorIndex) const;
  /// Number of palette entries.
  int count() const { return int(colorsInfo.size()); }

  void onCreate() override;
};

}  // namespace ra

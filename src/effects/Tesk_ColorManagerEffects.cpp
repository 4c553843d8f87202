/*
 * Selection and writing are separate steps: SetMaterialColors changes the indices, and Refresh
 * copies the selected colours into the materials.
 */
#include "effects/Tesk_ColorManagerEffects.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace ra {

void Tesk_ColorManagerEffects::Refresh() {
  for (size_t i = 0; i < materials.size(); ++i) {
    MultipleColorProperties& m = materials[i];
    int sel = m.selectedProperty;
    if (!m.meterial || sel < 0 || size_t(sel) >= m.properties.size()) {
      Log::warning("Tesk_ColorManagerEffects: entry " + std::to_string(i) +
                   " has no material or no colour set " + std::to_string(sel));
      continue;
    }
    // Properties that the selected set does not name keep the values they already had.
    for (const ColorProperty& p : m.properties[size_t(sel)].colors) m.meterial->setColor(p.name, p.color);
  }
}

void Tesk_ColorManagerEffects::SetMaterialColors(int slot) {
  // Slot 2 selects index 1; an entry with only one set keeps its selection and is still rewritten
  // by Refresh.
  for (MultipleColorProperties& m : materials)
    if (slot >= 1 && size_t(slot - 1) < m.properties.size()) m.selectedProperty = slot - 1;
  Refresh();
}

void LevelColorSet::onCreate() {
  if (auto* effects = getComponent<Tesk_ColorManagerEffects>()) effects->SetMaterialColors(slot);
}

}  // namespace ra

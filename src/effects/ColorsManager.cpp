/*
 * Keeps a palette of material and colour pairs, picks indices into it and paints particle systems
 * with an entry. The two distinct lists are derived from the palette, so InitializeLists has to
 * run again after colorsInfo changes; Refresh does both steps in order. GetNextColor does not
 * promise an index inside the palette; ChangeColors and GetColorsInfo check theirs and turn down
 * one outside.
 */
#include "effects/ColorsManager.h"

#include <algorithm>
#include <string>

#include "effects/Tesk_ColorManagerEffects.h"
#include "effects/Tesk_ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace ra {

InstanceSlot<ColorsManager> ColorsManager::cm;

namespace {
// Exact comparison, alpha included: colours that differ by a rounding step count as two entries in
// ColorsList.
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void warnOutside(const char* what, int index, int count) {
  Log::warning(std::string(what) + ": palette index " + std::to_string(index) +
               " is outside the palette of " + std::to_string(count) + " entries");
}
}  // namespace

void ColorsManager::onCreate() {
  InitializeLists();
  cm = this;
  cme = getComponent<Tesk_ColorManagerEffects>();
}

void ColorsManager::InitializeLists() {
  MaterialsList.clear();
  ColorsList.clear();
  for (const ColorsClass& e : colorsInfo) {
    if (std::find(MaterialsList.begin(), MaterialsList.end(), e.colorMat) == MaterialsList.end())
      MaterialsList.push_back(e.colorMat);
    auto same = [&](Color c) { return sameColor(c, e.spriteColor); };
    if (std::none_of(ColorsList.begin(), ColorsList.end(), same)) ColorsList.push_back(e.spriteColor);
  }
}

void ColorsManager::AutoFillColors() {
  // Covers a call made before onCreate has set cme.
  if (!cme) cme = getComponent<Tesk_ColorManagerEffects>();
  Tesk_ColorManagerEffects* effects = cme.get();
  if (!effects) {
    Log::log("3");
    Log::log("cm effects not found");
    return;
  }
  // Cleared only once the switcher is found, so a missing one leaves the palette as it was, while
  // one without materials leaves it empty.
  colorsInfo.clear();
  if (effects->materials.empty()) return;
  effects->Refresh();
  Log::log("cme mat count" + std::to_string(effects->materials.size()));
  for (size_t i = 0; i < effects->materials.size(); ++i) {
    const MaterialRef& mat = effects->materials[i].meterial;
    Log::log("index = " + std::to_string(i));
    Log::log("A " + (mat ? mat->name : std::string("Null")));
    // A missing material still takes an entry, in white, so palette indices stay aligned with the
    // switcher's list.
    Color c = mat ? mat->getColor(Material::kBaseColor) : Color::white();
    colorsInfo.emplace_back(mat, c);
    Log::log("c");
  }
  Log::log("Auto filled colors");
}

void ColorsManager::Refresh() {
  AutoFillColors();
  InitializeLists();
}

void ColorsManager::ChangeColors(Tesk_ParticleSystem* ps, int ColorID) {
  if (!ps) return;
  if (ColorID < 0 || ColorID >= count()) {
    warnOutside("ChangeColors", ColorID, count());
    return;
  }
  const ColorsClass& entry = colorsInfo[size_t(ColorID)];
  for (const Ref<ParticleSystem>& s : ps->MaterialsToChange) {
    if (!s) continue;
    if (auto* r = s->getComponent<ParticleSystemRenderer>()) {
      r->setSharedMaterial(entry.colorMat);
      r->trailMaterial = entry.colorMat;
    }
  }
  for (const Ref<ParticleSystem>& s : ps->ColorsToChange)
    if (s) s->main.startColor = MinMaxGradient(entry.spriteColor);
}

int ColorsManager::GetNextColor(Methods Method, int ReadyOnIndex, int& _currentIndex, bool AlwaysNewMaterial,
                                bool LoopSequence) {
  int n = count();
  int r = ReadyOnIndex;
  switch (Method) {
    case Methods::Sequential:
      r = ReadyOnIndex + 1;
      // With 3 entries and index 2 last used, looping gives 0; without it the result is 3, which
      // ChangeColors rejects with a warning.
      if (r >= n) r = LoopSequence ? 0 : r;
      break;
    case Methods::Random:
      if (n == 0) break;  // nothing to draw from: the last-used index stays
      // With one entry no other index exists; drawing again would never end.
      if (AlwaysNewMaterial && n < 2) {
        r = 0;
        break;
      }
      // The redraw below can end because at least two entries exist here when a repeat is barred;
      // with a ReadyOnIndex outside the palette the first draw stands.
      r = Random::range(0, n);
      while (AlwaysNewMaterial && r == ReadyOnIndex) r = Random::range(0, n);
      break;
  }
  _currentIndex = r;
  return r;
}

std::optional<ColorsManager::ColorsClass> ColorsManager::GetColorsInfo(int ColorIndex) const {
  if (ColorIndex < 0 || ColorIndex >= count()) {
    warnOutside("GetColorsInfo", ColorIndex, count());
    return std::nullopt;
  }
  return colorsInfo[size_t(ColorIndex)];
}

}  // namespace ra

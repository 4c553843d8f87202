/*
 * Stores a material's colours and floats in sorted maps by property name and blends two materials
 * into one. Reads of a missing property give a default and add nothing, while setters and lerp
 * bump the version that tells the renderer of a change. Lookups take a string_view directly, so a
 * key string is built only when a property is new.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <array>

#include "platform/core/Vector.h"

namespace ra {

namespace {
// Indexed by the ShaderKind value, so the order must follow the enum; a new kind needs its name
// here at the same place.
constexpr std::array<std::string_view, 4> kShaderNames{"ToonLit", "Unlit", "Particle", "UI"};
}

std::string_view shaderKindName(ShaderKind k) { return kShaderNames[size_t(k)]; }

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<ShaderKind> shaderKindFromName(std::string_view name) {
  for (size_t i = 0; i < kShaderNames.size(); ++i)
    if (kShaderNames[i] == name) return ShaderKind(i);
  return std::nullopt;
}

Material::Material(ShaderKind s, Color base, std::string materialName)
    : name(std::move(materialName)), shader(s) {
  // Counts as a change, so a material made this way starts at version 2, a default-constructed one
  // at 1.
  setColor(kBaseColor, base);
}

MaterialRef Material::make(ShaderKind s, Color base, std::string materialName) {
  return std::make_shared<Material>(s, base, std::move(materialName));
}

Color Material::getColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::setColor(std::string_view property, Color c) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
  // Bumped even when the new value equals the old one.
  ++version_;
}

bool Material::hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

float Material::getFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), v);
  else
    it->second = v;
  ++version_;
}

bool Material::hasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

namespace {
template <class Map>
bool sameKeys(const Map& x, const Map& y) {
  // The size test must come first, since std::equal would run past the end of a shorter y. Sorted
  // maps with equal keys line up pair by pair.
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](auto& p, auto& q) { return p.first == q.first; });
}

/// Mixes a's and b's values into mine, which has the same keys as both. Each value is read before
/// it is written, so a or b may be mine.
template <class Map, class Mix>
void mixInPlace(Map& mine, const Map& a, const Map& b, Mix mix) {
  // The three iterators advance in step, which is valid only because sameKeys held for both pairs.
  auto ia = a.begin(), ib = b.begin();
  for (auto im = mine.begin(); im != mine.end(); ++im, ++ia, ++ib) im->second = mix(ia->second, ib->second);
}
}  // namespace

void Material::lerp(const Material& a, const Material& b, float t) {
  t = clamp01(t);
  // A transition between two looks with the same properties, which a tween runs every frame, is
  // mixed in place: nothing is allocated.
  if (sameKeys(colors_, a.colors_) && sameKeys(colors_, b.colors_) && sameKeys(floats_, a.floats_) &&
      sameKeys(floats_, b.floats_)) {
    mixInPlace(colors_, a.colors_, b.colors_, [t](Color x, Color y) { return Color::lerp(x, y, t); });
    // From 2 to 6 at t = 0.25 this gives 2 + 4 * 0.25 = 3.
    mixInPlace(floats_, a.floats_, b.floats_, [t](float x, float y) { return x + (y - x) * t; });
    shader = t >= 0.5f ? b.shader : a.shader;
    ++version_;
    return;
  }
  // Built aside first: a or b may be this very material.
  std::map<std::string, Color, std::less<>> colors = a.colors_;
  // The copy already holds what only a has. A key only b has enters at b's full value, even at t =
  // 0.
  for (auto& [key, c] : b.colors_) {
    auto it = colors.find(key);
    colors[key] = it == colors.end() ? c : Color::lerp(it->second, c, t);
  }
  std::map<std::string, float, std::less<>> floats = a.floats_;
  for (auto& [key, f] : b.floats_) {
    auto it = floats.find(key);
    floats[key] = it == floats.end() ? f : it->second + (f - it->second) * t;
  }
  // Replaces the whole maps, so a property that neither a nor b has disappears from this material.
  colors_ = std::move(colors);
  floats_ = std::move(floats);
  shader = t >= 0.5f ? b.shader : a.shader;
  ++version_;
}

MaterialRef Material::instance() const {
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  // The copy counts its own changes from 1, so versions compare only within one material.
  m->version_ = 1;
  return m;
}

}  // namespace ra

// Materials: a shader kind plus named colour and float properties ("_BaseColor" is the main
// colour every shader reads). A material is shared by handle: every renderer that holds the same
// handle shows a change at once; a renderer's own instance is a private copy (see MeshRenderer).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace ra {

/// Which program draws a material.
enum class ShaderKind {
  ToonLit,   ///< soft two-band lighting with shadows and rim
  Unlit,     ///< flat colour
  Particle,  ///< soft round sprite, alpha blended
  UI,        ///< screen-space, alpha blended
};

std::string_view shaderKindName(ShaderKind k);
std::optional<ShaderKind> shaderKindFromName(std::string_view name);

class Material;
/// A shared handle to a material; materials are compared by identity, not by value.
using MaterialRef = std::shared_ptr<Material>;

class Material {
 public:
  /// Main colour property, read by every shader.
  static constexpr const char* kBaseColor = "_BaseColor";

  Material() = default;
  explicit Material(ShaderKind s, Color base = Color::white(), std::string materialName = {});
  static MaterialRef make(ShaderKind s, Color base = Color::white(), std::string materialName = {});

  std::string name;
  ShaderKind shader = ShaderKind::ToonLit;

  /// Colour property; opaque white when missing (a missing property is not an error to a shader).
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, Color c);
  bool hasColor(std::string_view property) const;
  /// Float property; 0 when missing.
  float getFloat(std::string_view property) const;
  void setFloat(std::string_view property, float v);
  bool hasFloat(std::string_view property) const;

  /// The "_BaseColor" property.
  Color color() const { return getColor(kBaseColor); }
  void setColor(Color c) { setColor(kBaseColor, c); }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  /// Sets every colour and float property to the linear mix of a and b at t (clamped to 0..1).
  /// A property only one side has is taken from that side; the shader is b's from t >= 0.5.
  /// a or b may be this material itself.
  void lerp(const Material& a, const Material& b, float t);

  /// A new material with the same properties (its name gets " (Instance)").
  MaterialRef instance() const;

  /// Bumped on every change, so the renderer can tell when a batch key goes stale.
  uint64_t version() const { return version_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  uint64_t version_ = 1;
};

}  // namespace ra

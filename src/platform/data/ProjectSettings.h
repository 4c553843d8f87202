// Project-wide settings from assets/project.json: the 32 physics layers and which pairs of them
// collide, the tags, the input axes, the physics step, the canvas reference resolution, the fonts
// and the default screen size. Every key is optional (defaults below); unknown keys are errors.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Vector.h"
#include "platform/data/LoadContext.h"
#include "platform/input/AxisSettings.h"

namespace ra {

struct ProjectSettings {
  static constexpr int kLayerCount = 32;

  /// Layer names by index; "" for an unnamed layer.
  std::array<std::string, kLayerCount> layers;
  /// Bit b of collisionMasks[a] set: layers a and b collide (kept symmetric). All collide by default.
  std::array<uint32_t, kLayerCount> collisionMasks;
  std::vector<std::string> tags{"Untagged"};
  /// Input axes; validated by the input layer (key names are its business).
  std::vector<AxisSettings> axes;
  float fixedTimestep = 0.02f;              ///< seconds per physics step
  float maximumDeltaTime = 0.333f;          ///< longest frame in seconds of physics steps
  Vector3 gravity{0, -9.81f, 0};            ///< world units per second squared
  bool queriesHitTriggers = true;           ///< whether raycasts and casts hit triggers unless told
  Vector2 referenceResolution{1080, 1920};  ///< canvas units the UI is laid out in
  float matchWidthOrHeight = 0.5f;          ///< 0 scales the canvas by width, 1 by height
  /// Font files of texts, paths in the assets; looked for among the game's own assets too, where
  /// it ships these two.
  std::string defaultFont = "fonts/DejaVuSans.ttf";
  std::string defaultBoldFont = "fonts/DejaVuSans-Bold.ttf";
  Vector2 screenSize{1080, 1920};  ///< pixels of a headless run unless told otherwise

  ProjectSettings();

  /// project.json of the asset root.
  static Result<ProjectSettings> load();
  /// Settings from parsed JSON; errors are reported into ctx (file "project.json").
  static bool parse(const Json& j, ProjectSettings& out, LoadContext& ctx);

  /// Reads a layer given by name or number 0..31 (errors into ctx).
  bool readLayer(const Json& v, int& out, LoadContext& ctx) const;
  /// Index of a named layer, or -1.
  int layerIndex(std::string_view name) const;
  /// Mask with the bits of the named layers; unknown names add nothing.
  uint32_t layerMask(const std::vector<std::string>& names) const;
  bool collides(int a, int b) const;
  void setCollides(int a, int b, bool on);
  bool hasTag(std::string_view tag) const;
};

}  // namespace ra

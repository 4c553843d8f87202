// The look of the scene that is not on any node: sky, ambient, default light, fonts.
#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace ra {

struct RenderSettings {
  /// Sky gradient from the top of the screen through the horizon band to the bottom.
  Color skyTop{0.33f, 0.62f, 0.96f, 1};
  Color skyHorizon{0.72f, 0.88f, 1.0f, 1};
  Color skyBottom{0.93f, 0.96f, 1.0f, 1};
  /// Height of the horizon band in viewport units (0 bottom, 1 top).
  float horizon = 0.35f;
  /// Ambient light on faces turned up and down; shade = colour x ambient.
  Color ambientSky{0.72f, 0.74f, 0.86f, 1};
  Color ambientGround{0.58f, 0.55f, 0.62f, 1};
  /// The light used when the scene has no DirectionalLight: direction it travels, world space.
  Vector3 lightDirection{0.35f, -0.8f, 0.5f};
  Color lightColor{1, 0.97f, 0.92f, 1};
  float shadowStrength = 0.75f;
  /// Distance from the camera where meshes start fading into the horizon colour, and where they
  /// are gone into it (world units).
  float fogStart = 22;
  float fogEnd = 48;
  /// Shadow map side in texels and the largest world extent it covers.
  int shadowMapSize = 2048;
  float shadowMaxExtent = 60;
  /// Fonts for texts (regular and bold): the project's defaultFont and defaultBoldFont, which the
  /// render system finds in the assets when it starts.
  std::string fontPath;
  std::string boldFontPath;
  /// Where font and texture files named by assets are looked for.
  std::string assetsDir = "assets";
};

}  // namespace ra

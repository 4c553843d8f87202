// Font assets: a font file and the metrics that text layout needs without loading glyphs. The
// renderer loads the file; layout falls back to the proportional defaults below.
#pragma once
#include <string>

namespace ra {

struct FontAsset {
  /// Font file under assets (TrueType).
  std::string file;
  /// Average advance per character as a fraction of the font size.
  float advance = 0.55f;
  /// Distance between baselines as a fraction of the font size.
  float lineHeight = 1.2f;
  /// Height of capitals above the baseline as a fraction of the font size.
  float ascent = 0.8f;
};

}  // namespace ra

// TrueType fonts rasterised once into a glyph atlas (Latin-1 at a fixed pixel size, scaled when
// drawn) with the font's own advances and kerning. CPU only: the render system uploads the atlas.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Vector.h"

namespace ra {

class Font {
 public:
  /// A glyph's quad relative to the pen on the baseline (y up) and its atlas rectangle, both for
  /// a font size of 1.
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Loads a TrueType file; the error names the file.
  static Result<std::unique_ptr<Font>> load(const std::string& path);

  /// Glyph of a code point (a missing one falls back to '?').
  const Glyph& glyph(uint32_t codepoint) const;
  /// Kerning between two code points, for a font size of 1.
  float kerning(uint32_t left, uint32_t right) const;
  /// Ascent and descent (descent negative) and the distance between baselines, for size 1.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return ascent_ - descent_ + gap_; }
  /// Width of one line of UTF-8 text at size 1, kerning included.
  float lineWidth(std::string_view utf8) const;

  /// The atlas: one coverage byte per texel, rows top first.
  const std::vector<uint8_t>& atlas() const { return atlas_; }
  int atlasSize() const { return atlasSize_; }
  const std::string& path() const { return path_; }

  /// GPU texture of the atlas, kept here by the render system (0 until uploaded).
  unsigned texture = 0;

  /// Decodes the next code point of UTF-8 text at i, advancing i; malformed bytes give U+FFFD.
  static uint32_t nextCodepoint(std::string_view text, size_t& i);

 private:
  Font() = default;
  bool bake(float pixelHeight);

  std::string path_;
  std::vector<uint8_t> file_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<Glyph> glyphs_;  // code points 32..255
  std::vector<uint8_t> atlas_;
  int atlasSize_ = 0;
  float scale_ = 1;  // font units to size-1 units
  float ascent_ = 0.8f, descent_ = -0.2f, gap_ = 0;
};

}  // namespace ra

// An 8-bit RGBA picture read back from a render target, for screenshots and pixel tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Result.h"

namespace ra {

struct PixelImage {
  int width = 0, height = 0;
  /// Rows from the top of the picture down, four bytes per pixel.
  std::vector<uint8_t> rgba;

  /// Colour at screen pixel (x, y), origin at the bottom left as screen positions are; clamped
  /// to the picture.
  Color pixel(int x, int y) const;
  /// Writes a PNG file; the error names the path.
  Result<void> savePng(const std::string& path) const;
};

}  // namespace ra

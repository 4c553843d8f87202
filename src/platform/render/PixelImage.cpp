/*
 * Reads single pixels from a picture held in memory and saves it as a PNG. Both operations handle
 * an empty picture first, and both expect rgba to hold width x height x 4 bytes.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>
#include <string>

#include "platform/core/OutputFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ra {

Color PixelImage::pixel(int x, int y) const {
  if (width <= 0 || height <= 0) return Color::clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows are stored top down while y counts from the bottom, so y is flipped: in a 10 by 100
  // picture, pixel (3, 0) lies in row 99, at byte 3972.
  size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Result<void> PixelImage::savePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return makeError("screenshot " + path + ": nothing has been rendered");
  // Encoded in memory, then written by the rules every output file follows.
  std::string png;
  auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
    return makeError("screenshot " + path + ": the picture could not be encoded");
  if (auto r = writeOutputFile(path, png); !r) return makeError("screenshot " + r.error().message);
  return {};
}

}  // namespace ra

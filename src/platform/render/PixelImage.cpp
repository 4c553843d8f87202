/*
 * Looks up single colours in a stored picture and writes it out as a PNG; the stb writer's
 * implementation is compiled here.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ra {

Color PixelImage::pixel(int x, int y) const {
  if (width <= 0 || height <= 0) return Color::clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows run top down while y counts up: in a 4 x 3 picture, (1, 0) is byte (2 * 4 + 1) * 4 = 36.
  size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Result<void> PixelImage::savePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return makeError("screenshot " + path + ": nothing has been rendered");
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    return makeError("screenshot " + path + ": could not write the PNG file (does the folder exist?)");
  return {};
}

}  // namespace ra

// Lays out text with a font's true advances and kerning and appends its glyph quads to a stream:
// lines break at newlines and, when wrapping, at spaces past the area's width; the block is placed
// in the area by the alignment and, when clipping, cut to the area so no glyph draws outside it.
#pragma once
#include <functional>
#include <string_view>

#include "platform/render/Font.h"
#include "platform/render/StreamPass.h"
#include "platform/ui/TextElement.h"

namespace ra {

struct TextStyle {
  /// Em size in the area's units.
  float size = 36;
  TextAlignment alignment = TextAlignment::Center;
  Color color = Color::white();
  bool wrap = true;
  bool clip = true;
};

/// Maps a point of the area's local space to the stream's space (screen pixels or world).
using LocalToStream = std::function<Vector3(Vector2)>;

/// Appends the text; returns the number of glyph quads added.
int appendText(StreamPass& pass, const StreamPass::State& state, const Font& font, std::string_view text,
               UIRectArea area, const TextStyle& style, const LocalToStream& toStream);

}  // namespace ra

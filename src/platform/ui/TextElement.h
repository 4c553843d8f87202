// Text elements: a text with a font, size, colour and alignment, drawn on a canvas (inside its UI
// rectangle) or in the world (at its node, facing along the node's forward). The renderer draws
// the glyphs; this holds the data and the line layout both share.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/FontAsset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace ra {

enum class TextAlignment {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

/// One laid-out line: its text and the offset of its baseline start within the rectangle.
struct TextLine {
  std::string text;
  Vector2 origin;  ///< left end of the line's baseline, local units of the rectangle
  float width = 0;
};

class TextElement : public Graphic {
 public:
  std::string text;
  /// Font asset; null uses the renderer's default font.
  std::shared_ptr<FontAsset> font;
  /// Em size in canvas units (world units for a world text).
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::Center;
  /// Drawn inside a ring of the opposite tone, for a canvas text over the scene itself rather than
  /// over a panel of its own. World texts always have it.
  bool outline = false;

  /// True when the element is not on a canvas (a world text).
  bool worldSpace() const { return canvas() == nullptr; }
  bool outlined() const { return outline || worldSpace(); }
  /// The ring of a text of colour c: near-black or near-white, whichever stands further from c,
  /// as opaque as the text.
  static Color outlineColorFor(Color c);
  /// Breaks text at newlines and, when wrapWidth > 0, at spaces beyond that width, and places the
  /// lines inside area by the alignment. Advances come from the font (or its default metrics).
  std::vector<TextLine> layoutLines(UIRectArea area, float wrapWidth = 0) const;
  /// Width of a single line of this text in the element's units.
  float lineWidth(const std::string& line) const;
};

}  // namespace ra

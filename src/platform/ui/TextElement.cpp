/*
 * Breaks a text into lines and places them in a rectangle, using an average advance per character
 * instead of glyph metrics. layoutLines gets its lines from breakLines, which calls back into
 * lineWidth to measure each candidate. The alignment then decides each line's left edge and
 * baseline.
 */
#include "platform/ui/TextElement.h"

#include <algorithm>

namespace ra {

namespace {
const FontAsset& defaultFont() {
  static const FontAsset f;
  return f;
}

// Splits at newlines, then greedily at spaces so that no line passes wrapWidth (a single word
// longer than the width keeps its own line).
std::vector<std::string> breakLines(const std::string& text, float wrapWidth, const TextElement& e) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= lets an empty text or a trailing newline still produce an empty line, so the result has
  // at least one entry and lines.size() - 1 in layoutLines cannot wrap around.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapWidth <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // At size 36 with the default advance a character takes 19.8 units, so width 100 holds "ab
        // cd" (99) and moves "ef" to the next line.
        if (!line.empty() && e.lineWidth(candidate) > wrapWidth) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

float TextElement::lineWidth(const std::string& line) const {
  const FontAsset& f = font ? *font : defaultFont();
  return float(line.size()) * f.advance * fontSize;
}

std::vector<TextLine> TextElement::layoutLines(UIRectArea area, float wrapWidth) const {
  const FontAsset& f = font ? *font : defaultFont();
  std::vector<std::string> lines = breakLines(text, wrapWidth, *this);
  float lineStep = f.lineHeight * fontSize;
  // The first line counts only its ascent and each further one a full step: three lines at size 10
  // with the defaults give 2 * 12 + 8 = 32.
  float blockHeight = lineStep * float(lines.size() - 1) + f.ascent * fontSize;
  // Relies on the enum running row by row in threes: Right = 5 gives column 2, row 1.
  int col = int(alignment) % 3, row = int(alignment) / 3;  // 0 left/top, 1 centre, 2 right/bottom
  float top =
      row == 0 ? area.max().y : (row == 1 ? area.center().y + blockHeight * 0.5f : area.min.y + blockHeight);
  std::vector<TextLine> out;
  out.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = lineWidth(lines[i]);
    float x = col == 0 ? area.min.x : (col == 1 ? area.center().x - w * 0.5f : area.max().x - w);
    float baseline = top - f.ascent * fontSize - lineStep * float(i);
    out.push_back({lines[i], {x, baseline}, w});
  }
  return out;
}

}  // namespace ra

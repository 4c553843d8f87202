/*
 * Breaks a text into lines, places their baselines inside a rectangle and picks a contrasting
 * outline colour. layoutLines passes the element to breakLines, which measures candidate lines
 * with lineWidth; the finished lines are measured the same way, so wrapping and alignment agree.
 * Nothing is cached between calls.
 */
#include "platform/ui/TextElement.h"

#include <algorithm>
#include <cmath>

namespace ra {

namespace {
// Relative luminance of a displayed colour (its channels are sRGB values on screen).
float relativeLuminance(Color c) {
  auto lin = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

const FontAsset& defaultFont() {
  static const FontAsset f;
  return f;
}

// Splits at newlines, then greedily at spaces so that no line passes wrapWidth (a single word
// longer than the width keeps its own line).
std::vector<std::string> breakLines(const std::string& text, float wrapWidth, const TextElement& e) {
  std::vector<std::string> out;
  size_t start = 0;
  // Using <= lets an empty text, or one ending in a newline, yield a final empty line, so the
  // result always has at least one entry.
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
  // Runs from the first line's capitals to the last baseline: two lines at size 36 with default
  // metrics give 43.2 + 28.8 = 72. The subtraction relies on breakLines never returning an empty
  // list.
  float blockHeight = lineStep * float(lines.size() - 1) + f.ascent * fontSize;
  // Depends on the enum's row-by-row numbering: BottomRight, 8, gives column 2 and row 2.
  int col = int(alignment) % 3, row = int(alignment) / 3;  // 0 left/top, 1 centre, 2 right/bottom
  // y grows upwards. Bottom alignment puts the last baseline on the area's lower edge, so
  // descenders hang below it.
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

Color TextElement::outlineColorFor(Color c) {
  const Color dark{0.08f, 0.08f, 0.12f, 1}, light{1, 1, 1, 1};
  // Contrast ratios (L1 + 0.05) / (L2 + 0.05): the ring goes to whichever end is further away.
  const float l = relativeLuminance(c) + 0.05f;
  const float againstDark = l / (relativeLuminance(dark) + 0.05f);
  const float againstLight = (relativeLuminance(light) + 0.05f) / l;
  // Mid grey (0.5 per channel) scores about 4.6 against dark and 4.0 against light, so it gets the
  // dark ring; ties go dark too.
  Color o = againstDark >= againstLight ? dark : light;
  // Following the text's alpha makes the ring fade along with it.
  o.a = c.a * 0.9f;
  return o;
}

}  // namespace ra

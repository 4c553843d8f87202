/*
 * Lays text out in a rectangle and appends one textured quad per visible glyph to a stream pass.
 * appendText() first has breakLines() split the text, then places the block by the alignment and
 * walks each line with a pen position. Glyphs may be cut to the area by clipQuad() before toStream
 * maps their corners into the pass's space. Font measures are per unit of text size, so they are
 * multiplied by the size throughout.
 */
#include "platform/render/TextMesher.h"

#include <string>
#include <vector>

namespace ra {

namespace {

// Greedy wrapping: words join the line while they fit. At least one line comes back, and a word
// wider than maxWidth stays whole on its own line.
std::vector<std::string> breakLines(const Font& font, std::string_view text, float size, float maxWidth,
                                    bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The equality matters: after a trailing newline start equals the size, and one more empty line
  // is added.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // At size 20 and width 100, a candidate measuring 5.2 needs 104 and starts a new line. The
      // space at the break is dropped.
      if (wrap && !line.empty() && font.lineWidth(candidate) * size > maxWidth) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Cuts a glyph quad to the area, moving its texture coordinates with it; false when nothing shows.
bool clipQuad(UIRectArea a, float& x0, float& y0, float& x1, float& y1, float& u0, float& v0, float& u1,
              float& v1) {
  Vector2 lo = a.min, hi = a.max();
  if (x1 <= lo.x || x0 >= hi.x || y1 <= lo.y || y0 >= hi.y) return false;
  // Span and dt are taken before either cut, so the two sides do not disturb each other. A span 0
  // to 10 with texture 0 to 1, cut to 4 and 8, gets texture 0.4 to 0.8.
  auto cut = [](float& p0, float& p1, float& t0, float& t1, float from, float to) {
    float span = p1 - p0, dt = t1 - t0;
    if (span <= 0) return;
    if (p0 < from) {
      t0 += dt * (from - p0) / span;
      p0 = from;
    }
    if (p1 > to) {
      t1 -= dt * (p1 - to) / span;
      p1 = to;
    }
  };
  cut(x0, x1, u0, u1, lo.x, hi.x);
  cut(y0, y1, v0, v1, lo.y, hi.y);
  return x1 > x0 && y1 > y0;
}

}  // namespace

int appendText(StreamPass& pass, const StreamPass::State& state, const Font& font, std::string_view text,
               UIRectArea area, const TextStyle& style, const LocalToStream& toStream) {
  if (text.empty() || style.size <= 0) return 0;
  float size = style.size;
  auto lines = breakLines(font, text, size, area.size.x, style.wrap && area.size.x > 0);
  float lineH = font.lineGap() * size;
  // Line steps count between baselines only, so one line is just ascent minus descent high. Three
  // lines at size 10 with gap 1.2, ascent 0.9 and descent -0.3 give 24 + 12 = 36.
  float blockH = float(lines.size() - 1) * lineH + (font.ascent() - font.descent()) * size;
  // Needs the alignment values to run row by row from top left: 5 gives row 1, column 2, middle
  // right.
  int a = int(style.alignment);
  int row = a / 3, col = a % 3;  // row 0 top, 1 middle, 2 bottom; col 0 left, 1 centre, 2 right
  float top = row == 0 ? area.max().y : row == 1 ? area.center().y + blockH * 0.5f : area.min.y + blockH;
  int quads = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    float w = font.lineWidth(line) * size;
    float x = col == 0 ? area.min.x : col == 1 ? area.center().x - w * 0.5f : area.max().x - w;
    float baseline = top - font.ascent() * size - float(li) * lineH;
    // Zero means no previous glyph, so kerning never carries over from the line before.
    uint32_t prev = 0;
    for (size_t i = 0; i < line.size();) {
      // Moves i past the bytes it reads; the loop has no other step.
      uint32_t cp = Font::nextCodepoint(line, i);
      if (prev) x += font.kerning(prev, cp) * size;
      prev = cp;
      const Font::Glyph& g = font.glyph(cp);
      float x0 = x + g.x0 * size, x1 = x + g.x1 * size, y0 = baseline + g.y0 * size,
            y1 = baseline + g.y1 * size;
      float u0 = g.u0, u1 = g.u1, v0 = g.v0, v1 = g.v1;
      // The pen moves before the skips below, so spaces and clipped glyphs still take up their
      // width.
      x += g.advance * size;
      if (x1 <= x0 || y1 <= y0) continue;  // spaces
      if (style.clip && !clipQuad(area, x0, y0, x1, y1, u0, v0, u1, v1)) continue;
      Color c = style.color;
      pass.quad(state, {toStream({x0, y0}), c, {u0, v0}}, {toStream({x1, y0}), c, {u1, v0}},
                {toStream({x1, y1}), c, {u1, v1}}, {toStream({x0, y1}), c, {u0, v1}});
      ++quads;
    }
  }
  return quads;
}

}  // namespace ra

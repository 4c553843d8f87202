/*
 * Turns a TrueType file into a glyph atlas and metrics for a font size of 1, with the help of
 * stb_truetype. load reads the file, scales the vertical metrics and calls bake, which packs the
 * glyphs into a square texture and fills the glyph table. lineWidth then measures text by decoding
 * it with nextCodepoint and adding up advances and kerning. The file's bytes stay with the font
 * because stb reads them again at each kerning lookup.
 */
#include "platform/render/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace ra {

namespace {
constexpr uint32_t kFirst = 32, kLast = 255;
// Rasterised this tall; large titles scale it up, which stays crisp enough with linear filtering.
constexpr float kBakePixels = 64;
}  // namespace

struct Font::Info {
  stbtt_fontinfo font;
};

// Defaulted here, where Info is complete: the unique_ptr needs the full type to delete it.
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return makeError("font " + path + ": cannot open the file");
  std::unique_ptr<Font> f(new Font());
  f->path_ = path;
  f->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f->info_ = std::make_unique<Info>();
  const unsigned char* data = f->file_.data();
  // The header of a TrueType file takes 12 bytes, and stb does not check the length itself, so
  // shorter files are refused first.
  if (f->file_.size() < 12 || !stbtt_InitFont(&f->info_->font, data, stbtt_GetFontOffsetForIndex(data, 0)))
    return makeError("font " + path + ": not a TrueType font");
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info_->font, &asc, &desc, &gap);
  // Size 1 is one em, as font sizes are given in ems.
  f->scale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, 1.0f);
  f->ascent_ = float(asc) * f->scale_;
  f->descent_ = float(desc) * f->scale_;
  f->gap_ = float(gap) * f->scale_;
  if (!f->bake(kBakePixels)) return makeError("font " + path + ": glyphs do not fit the atlas");
  return f;
}

bool Font::bake(float pixelHeight) {
  // Tries 512, 1024, 2048 and 4096 until all glyphs fit, starting each size with a cleared atlas.
  for (int size = 512; size <= 4096; size *= 2) {
    atlas_.assign(size_t(size) * size_t(size), 0);
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas_.data(), size, size, 0, 2, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 2, 2);
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes stb scale by the em, which matches scale_; a plain number would mean
    // the height from ascent to descent.
    range.font_size = STBTT_POINT_SIZE(pixelHeight);
    range.first_unicode_codepoint_in_range = int(kFirst);
    range.num_chars = int(packed.size());
    range.chardata_for_range = packed.data();
    int ok = stbtt_PackFontRanges(&pc, file_.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (!ok) continue;
    atlasSize_ = size;
    glyphs_.resize(packed.size());
    float inv = 1.0f / pixelHeight;
    for (size_t i = 0; i < packed.size(); ++i) {
      const stbtt_packedchar& p = packed[i];
      Glyph& g = glyphs_[i];
      // stb gives y down from the baseline; glyphs here are y up.
      g.x0 = p.xoff * inv;
      g.x1 = p.xoff2 * inv;
      g.y0 = -p.yoff2 * inv;
      g.y1 = -p.yoff * inv;
      g.u0 = float(p.x0) / float(size);
      g.u1 = float(p.x1) / float(size);
      // v0 goes with y0, the lower edge. Atlas rows run top first, so that edge is the larger
      // p.y1.
      g.v0 = float(p.y1) / float(size);
      g.v1 = float(p.y0) / float(size);
      g.advance = p.xadvance * inv;
    }
    return true;
  }
  return false;
}

const Font::Glyph& Font::glyph(uint32_t cp) const {
  // Keeps the index inside the table: 0x20AC becomes '?', code point 63, at index 31.
  if (cp < kFirst || cp > kLast) cp = '?';
  return glyphs_[cp - kFirst];
}

float Font::kerning(uint32_t left, uint32_t right) const {
  return float(stbtt_GetCodepointKernAdvance(&info_->font, int(left), int(right))) * scale_;
}

float Font::lineWidth(std::string_view utf8) const {
  float w = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = nextCodepoint(utf8, i);
    if (prev) w += kerning(prev, cp);
    w += glyph(cp).advance;
    prev = cp;
  }
  return w;
}

uint32_t Font::nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return uint8_t(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // Strips the length bits from the lead byte. For 0xC3 0xA9, extra is 1 and 0xC3 & 0x1F = 3; the
  // loop then gives (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // i stays on the offending byte, so the next call decodes it as a start of its own.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace ra

#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/gl/FontAtlasCache.h"
#include "platform/gl/FontTables.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/storage/WholeFile.h"

#include <stb_truetype.h>

namespace Ostrel::Framework {

namespace {

constexpr int kBakeSize = 40;  // pixel height the distances are baked at
constexpr int kPadding = 5;    // distance range in pixels around each glyph
constexpr int kOnEdge = 128;   // the stored value on the outline (0.5)
// Room for Latin-1 and Cyrillic (about 450 glyphs of up to 50 × 50 pixels).
constexpr int kAtlasSize = 2048;

}  // namespace

struct FontAtlas::FontInfo {
  stbtt_fontinfo info;
  float scale = 0;
};

int NextCodepoint(std::string_view text, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  int cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

void FontAtlas::BakeAndCache(const FontAtlasCache& cache, std::vector<BakedGlyph>& baked,
                             const std::vector<int>& codepoints) {
  using Baked = BakedGlyph;
  stbtt_fontinfo& info = m_Info->info;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next++) < codepoints.size();) {
      Baked& b = baked[k];
      b.sdf = stbtt_GetCodepointSDF(&info, m_Info->scale, codepoints[k], kPadding, kOnEdge,
                                    float(kOnEdge) / kPadding, &b.w, &b.h, &b.xoff, &b.yoff);
    }
  };
#ifdef KORVANE_NO_THREADS
  work();  // a build without threads (the browser) bakes them all on this one
#else
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
#endif
  cache.Save(baked);
}

FontAtlas::FontAtlas(const std::string& fontPath) {
  std::optional<std::vector<unsigned char>> bytes = ReadWholeFileBytes(fontPath);
  if (!bytes) throw std::runtime_error(fontPath + ": cannot read the font file");
  m_FontData = std::move(*bytes);
  if (!IsSfntFont(m_FontData)) throw std::runtime_error(fontPath + ": not a TrueType font");
  m_Info = std::make_unique<FontInfo>();
  if (!stbtt_InitFont(&m_Info->info, m_FontData.data(), stbtt_GetFontOffsetForIndex(m_FontData.data(), 0)))
    throw std::runtime_error(fontPath + ": not a TrueType font");
  stbtt_fontinfo& info = m_Info->info;
  m_Info->scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float em = m_Info->scale / kBakeSize;
  m_Ascent = ascent * em;
  m_Descent = -descent * em;

  std::vector<int> codepoints;
  for (int cp = 32; cp < 127; ++cp) codepoints.push_back(cp);
  for (int cp = 160; cp < 256; ++cp) codepoints.push_back(cp);
  // Russian, and the other Cyrillic letters while the font has them. German and Spanish need only
  // Latin-1.
  for (int cp = 0x0400; cp < 0x0500; ++cp)
    if (stbtt_FindGlyphIndex(&info, cp)) codepoints.push_back(cp);
  for (int cp : {0x2013, 0x2014, 0x2019, 0x201C, 0x201D, 0x2026, 0x2022, 0x2190, 0x2192, 0x2605})
    if (stbtt_FindGlyphIndex(&info, cp)) codepoints.push_back(cp);

  // Distance fields are the slow part of start-up: read from the cache a previous start wrote, or
  // else baked on all cores and cached for the next start.
  using Baked = BakedGlyph;
  std::vector<Baked> baked(codepoints.size());
  FontAtlasCache cache(m_FontData, codepoints, kBakeSize, kPadding, kOnEdge);
  if (!cache.Load(baked)) BakeAndCache(cache, baked, codepoints);

  // The rows the glyphs fill, rounded up to a power of two (so v stays as exact as u): the texture
  // and its copy in memory are a fraction of the full square.
  int atlasHeight = 1;
  {
    int x = 1, y = 1, row = 0;
    for (const Baked& b : baked) {
      if (!b.sdf) continue;
      if (x + b.w + 1 > kAtlasSize) x = 1, y += row + 1, row = 0;
      if (y + b.h + 1 <= kAtlasSize) x += b.w + 1, row = std::max(row, b.h);
    }
    atlasHeight = std::min(int(std::bit_ceil(unsigned(y + row + 1))), kAtlasSize);
  }
  std::vector<unsigned char> pixels(std::size_t(kAtlasSize) * std::size_t(atlasHeight), 0);
  int penX = 1, penY = 1, rowHeight = 0;
  for (std::size_t k = 0; k < codepoints.size(); ++k) {
    Glyph g;
    g.codepoint = codepoints[k];
    int advance, lsb;
    stbtt_GetCodepointHMetrics(&info, g.codepoint, &advance, &lsb);
    g.advance = advance * em;
    const Baked& b = baked[k];
    if (b.sdf) {
      if (penX + b.w + 1 > kAtlasSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      if (penY + b.h + 1 <= kAtlasSize) {
        for (int y = 0; y < b.h; ++y)
          std::memcpy(&pixels[(penY + y) * kAtlasSize + penX], b.sdf + y * b.w, b.w);
        g.x0 = b.xoff / float(kBakeSize);
        g.y0 = b.yoff / float(kBakeSize);
        g.x1 = (b.xoff + b.w) / float(kBakeSize);
        g.y1 = (b.yoff + b.h) / float(kBakeSize);
        g.u0 = penX / float(kAtlasSize);
        g.v0 = penY / float(atlasHeight);
        g.u1 = (penX + b.w) / float(kAtlasSize);
        g.v1 = (penY + b.h) / float(atlasHeight);
        penX += b.w + 1;
        rowHeight = std::max(rowHeight, b.h);
      }
      stbtt_FreeSDF(b.sdf, nullptr);
    }
    m_Glyphs.push_back(g);
  }
  std::sort(m_Glyphs.begin(), m_Glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });

  glGenTextures(1, &m_Texture);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // From here on only kerning reads the font: keep the tables it is looked up in, not the outlines.
  // A font whose copy does not open (outlines in CFF, which the copy leaves out) is kept whole.
  std::vector<unsigned char> tables = KerningTables(m_FontData);
  stbtt_fontinfo kerning;
  if (stbtt_InitFont(&kerning, tables.data(), 0)) {
    m_FontData = std::move(tables);  // the bytes stay where `kerning` points
    m_Info->info = kerning;
  }
}

FontAtlas::~FontAtlas() {
  if (m_Texture) glDeleteTextures(1, &m_Texture);
}

const FontAtlas::Glyph* FontAtlas::Find(int codepoint) const {
  auto it = std::lower_bound(m_Glyphs.begin(), m_Glyphs.end(), codepoint,
                             [](const Glyph& g, int cp) { return g.codepoint < cp; });
  if (it != m_Glyphs.end() && it->codepoint == codepoint) return &*it;
  return codepoint == '?' ? nullptr : Find('?');
}

float FontAtlas::Kerning(int a, int b) const {
  return stbtt_GetCodepointKernAdvance(&m_Info->info, a, b) * m_Info->scale / kBakeSize;
}

float FontAtlas::Measure(std::string_view text, float size) const {
  float width = 0;
  int previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    int cp = NextCodepoint(text, i);
    const Glyph* g = Find(cp);
    if (!g) continue;
    if (previous) width += Kerning(previous, cp);
    width += g->advance;
    previous = cp;
  }
  return width * size;
}

void FontAtlas::Draw(ShapeRenderer& shapes, std::string_view text, Vector2 origin, float size, Color color,
                     bool yDown, float outline, float turn, Vector2 pivot) const {
  // The atlas stores 0.5 at the edge and falls by 0.5 / kPadding per baked pixel outwards; the
  // dilation stops short of the padding's end, where the distances run out.
  float bakedPixels = size > 0 ? outline / size * float(kBakeSize) : 0;
  float dilate = std::clamp(bakedPixels * 0.5f / float(kPadding), 0.f, 0.45f);
  float pen = 0;
  int previous = 0;
  float sign = yDown ? 1.f : -1.f;
  for (std::size_t i = 0; i < text.size();) {
    int cp = NextCodepoint(text, i);
    const Glyph* g = Find(cp);
    if (!g) continue;
    if (previous) pen += Kerning(previous, cp);
    if (g->x1 > g->x0) {
      Vector2 a{origin.x + (pen + g->x0) * size, origin.y + sign * g->y0 * size};
      Vector2 b{origin.x + (pen + g->x1) * size, origin.y + sign * g->y1 * size};
      Vector2 min{a.x, std::min(a.y, b.y)}, max{b.x, std::max(a.y, b.y)};
      float uv[4] = {g->u0, yDown ? g->v0 : g->v1, g->u1, yDown ? g->v1 : g->v0};
      if (turn != 0) {
        // The glyph's box moves with its centre about the pivot and turns about that centre.
        float c = std::cos(turn), s = std::sin(turn);
        Vector2 half{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
        Vector2 d{(min.x + max.x) * 0.5f - pivot.x, (min.y + max.y) * 0.5f - pivot.y};
        Vector2 centre{pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y};
        min = {centre.x - half.x, centre.y - half.y};
        max = {centre.x + half.x, centre.y + half.y};
      }
      shapes.Glyph(m_Texture, min, max, uv, color, 0, dilate, turn);
    }
    pen += g->advance;
    previous = cp;
  }
}

}  // namespace Ostrel::Framework

#pragma once
// Text drawing: the glyphs of a TrueType font baked once into a signed-distance atlas, so labels
// stay crisp at every size, and laid out left to right with the font's kerning.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

class FontAtlasCache;
struct BakedGlyph;

class ShapeRenderer;

class FontAtlas {
 public:
  // Reads the font file and bakes Latin text (ASCII and Latin-1). Throws naming the file when it
  // cannot be read or is not a font.
  explicit FontAtlas(const std::string& fontPath);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Width of `text` (UTF-8) at `size` (the font's em height in output units).
  float Measure(std::string_view text, float size) const;
  // Draws `text` with its baseline starting at `origin`; yDown is true for pixel coordinates that
  // grow downwards (the user interface) and false for the board, whose y grows upwards.
  // A positive `outline` (in output units, at most about an eighth of `size`) draws the glyphs that
  // much bolder: drawn first in a dark colour, it outlines the same text drawn over it.
  // A non-zero `turn` (radians) turns the whole line about `pivot`.
  void Draw(ShapeRenderer& shapes, std::string_view text, Vector2 origin, float size, Color color, bool yDown,
            float outline = 0, float turn = 0, Vector2 pivot = {}) const;
  // Ascent and descent (positive below the baseline) at `size`.
  float Ascent(float size) const { return m_Ascent * size; }
  float Descent(float size) const { return m_Descent * size; }

  GLuint Texture() const { return m_Texture; }

 private:
  struct Glyph {
    int codepoint = 0;
    float advance = 0;                     // in em
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, in em, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  const Glyph* Find(int codepoint) const;
  float Kerning(int a, int b) const;
  // Bakes every codepoint's distance field on all cores and keeps them in the cache.
  void BakeAndCache(const FontAtlasCache& cache, std::vector<BakedGlyph>& baked,
                    const std::vector<int>& codepoints);

  std::vector<unsigned char> m_FontData;  // after the bake, only the tables kerning reads
  std::vector<Glyph> m_Glyphs;            // sorted by codepoint
  float m_Ascent = 0, m_Descent = 0;
  GLuint m_Texture = 0;
  struct FontInfo;
  std::unique_ptr<FontInfo> m_Info;
};

// Decodes one UTF-8 code point from `text` at `i`, advancing `i`; malformed bytes read as '?'.
int NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace Ostrel::Framework

#pragma once
// The font atlas's distance fields, kept between runs: baking them is the slowest part of start-up,
// and a font and its bake settings always give the same fields. The file lives in the user's cache
// folder ($XDG_CACHE_HOME/korvane, else ~/.cache/korvane); one that is missing, damaged or made for
// another font or other settings is baked again and rewritten. Without a cache folder every start
// bakes.

#include <cstdint>
#include <vector>

namespace Ostrel::Framework {

// One glyph's distance field; `sdf` is malloc'ed (stb_truetype's allocator, freed by stbtt_FreeSDF)
// and null for a glyph without an outline (a space).
struct BakedGlyph {
  unsigned char* sdf = nullptr;
  int w = 0, h = 0, xoff = 0, yoff = 0;
};

class FontAtlasCache {
 public:
  // What the fields depend on: the font file's bytes, the codepoints in order and every bake setting
  // (pixel height, padding, the value at the edge); a new setting of the bake belongs in the key too.
  FontAtlasCache(const std::vector<unsigned char>& font, const std::vector<int>& codepoints, int bakeSize,
                 int padding, int onEdge);
  // Fills `glyphs` (one per codepoint) from the cache; false, with `glyphs` untouched, when it has none.
  bool Load(std::vector<BakedGlyph>& glyphs) const;
  // Writes the fields for the next start (atomically; a failure only means the next start bakes).
  void Save(const std::vector<BakedGlyph>& glyphs) const;

 private:
  std::uint64_t m_Key = 0;
  std::size_t m_Count = 0;
};

}  // namespace Ostrel::Framework

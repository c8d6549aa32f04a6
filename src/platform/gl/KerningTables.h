#pragma once
// The part of a TrueType font its kerning is looked up in, as a font file of its own: the character
// map, the kerning and glyph-positioning tables, and the headers a font needs to open (the outlines
// left empty). Once the atlas's glyphs are baked the text is laid out with kerning alone, and this is
// a tenth of a font's size (90 KB of DejaVu Sans's 760).

#include <vector>

namespace Ostrel::Framework {

// `font` must be a font whose table directory and tables lie inside it (the atlas checks that first).
// Kerning lookups give the same advances in the copy as in the font; a font with CFF outlines has no
// glyf table, and its copy does not open.
std::vector<unsigned char> KerningTables(const std::vector<unsigned char>& font);

}  // namespace Ostrel::Framework

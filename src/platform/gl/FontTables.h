#pragma once
// A font file's table directory: checked before stb_truetype reads it, and the tables kerning is
// looked up in copied into a font file of their own.

#include <vector>

namespace Ostrel::Framework {

// stb_truetype trusts the offsets it reads, so a file that is not a font would send it reading past
// the buffer: the header must name a TrueType or OpenType outline font whose table directory and
// tables lie inside the file.
bool IsSfntFont(const std::vector<unsigned char>& data);

// The character map, the kerning and glyph-positioning tables and the headers a font needs to open
// (the outlines left empty), as a font file of its own. Once the atlas's glyphs are baked the text
// is laid out with kerning alone, and this is a tenth of a font's size (90 KB of DejaVu Sans's 760).

// `font` must pass IsSfntFont.
// Kerning lookups give the same advances in the copy as in the font; a font with CFF outlines has no
// glyf table, and its copy does not open.
std::vector<unsigned char> KerningTables(const std::vector<unsigned char>& font);

}  // namespace Ostrel::Framework

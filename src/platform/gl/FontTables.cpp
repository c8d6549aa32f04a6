#include "platform/gl/FontTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Ostrel::Framework {

namespace {

// What stb_truetype reads to open a font and to find glyphs and their kerning; "glyf" and "loca" go
// in empty (the outlines), so the copy still opens as a TrueType font.
constexpr std::array<const char*, 9> kKept = {"GPOS", "cmap", "glyf", "head", "hhea",
                                              "hmtx", "kern", "loca", "maxp"};
constexpr std::array<const char*, 2> kEmptied = {"glyf", "loca"};

std::uint32_t BigEndian32(const std::vector<unsigned char>& data, std::size_t at) {
  return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
         std::uint32_t(data[at + 2]) << 8 | data[at + 3];
}

void Write16(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<unsigned char>(value >> 8);
  out[at + 1] = static_cast<unsigned char>(value);
}

void Write32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
  Write16(out, at, value >> 16);
  Write16(out, at + 2, value);
}

bool Listed(const auto& names, const unsigned char* tag) {
  return std::any_of(names.begin(), names.end(),
                     [tag](const char* n) { return std::memcmp(n, tag, 4) == 0; });
}

}  // namespace

bool IsSfntFont(const std::vector<unsigned char>& data) {
  if (data.size() < 12) return false;
  std::uint32_t version = BigEndian32(data, 0);
  if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */)
    return false;
  std::size_t tables = std::size_t(data[4]) << 8 | data[5];
  if (tables == 0 || 12 + 16 * tables > data.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    std::size_t entry = 12 + 16 * i;
    std::uint64_t offset = BigEndian32(data, entry + 8), length = BigEndian32(data, entry + 12);
    if (offset + length > data.size()) return false;
  }
  return true;
}

std::vector<unsigned char> KerningTables(const std::vector<unsigned char>& font) {
  struct Table {
    const unsigned char* tag;
    std::size_t offset, length;
  };
  std::vector<Table> tables;
  std::size_t count = std::size_t(font[4]) << 8 | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* entry = font.data() + 12 + 16 * i;
    if (!Listed(kKept, entry)) continue;
    std::size_t length = Listed(kEmptied, entry) ? 0 : BigEndian32(font, 12 + 16 * i + 12);
    tables.push_back({entry, BigEndian32(font, 12 + 16 * i + 8), length});
  }
  // The header and directory, then each table on a four-byte boundary, in the font's own order
  // (sorted by tag, as the format asks).
  std::size_t at = 12 + 16 * tables.size();
  std::vector<unsigned char> out(at, 0);
  std::copy(font.begin(), font.begin() + 4, out.begin());
  Write16(out, 4, std::uint32_t(tables.size()));
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const Table& t = tables[i];
    std::size_t entry = 12 + 16 * i;
    std::copy(t.tag, t.tag + 8, out.begin() + std::ptrdiff_t(entry));  // the tag and its checksum
    Write32(out, entry + 8, std::uint32_t(at));
    Write32(out, entry + 12, std::uint32_t(t.length));
    out.insert(out.end(), font.begin() + std::ptrdiff_t(t.offset),
               font.begin() + std::ptrdiff_t(t.offset + t.length));
    out.resize((out.size() + 3) & ~std::size_t(3), 0);
    at = out.size();
  }
  return out;
}

}  // namespace Ostrel::Framework

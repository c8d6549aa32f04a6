/*
 * Stores one bake's glyph fields in a file named after a key hashed from everything they depend
 * on. The constructor computes the key, and Load and Save both derive the file name from it, so
 * changed input looks for a different file. Both must walk the same layout: magic, key, count,
 * then for each glyph four 32-bit numbers and its w × h bytes.
 */
#include "platform/gl/FontAtlasCache.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gl/CacheFile.h"
#include "platform/storage/WholeFile.h"

namespace Ostrel::Framework {

namespace {

// The key covers the bake's input but not the file's layout, so a changed layout needs a different
// magic for old files to be turned down.
constexpr char kMagic[8] = {'K', 'V', 'S', 'D', 'F', '0', '0', '1'};
// A glyph of the atlas is at most a few dozen pixels wide; anything larger is a damaged file.
constexpr int kLargestSide = 512;

std::filesystem::path FileOf(std::uint64_t key) {
  std::filesystem::path folder = CacheFile::Folder();
  if (folder.empty()) return {};
  char name[40];
  std::snprintf(name, sizeof name, "font-%016llx.sdf", static_cast<unsigned long long>(key));
  return folder / name;
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

FontAtlasCache::FontAtlasCache(const std::vector<unsigned char>& font, const std::vector<int>& codepoints,
                               int bakeSize, int padding, int onEdge)
    : m_Count(codepoints.size()) {
  std::uint64_t hash = CacheFile::HASH_START;
  hash = CacheFile::Hash(hash, font.data(), font.size());
  hash = CacheFile::Hash(hash, codepoints.data(), codepoints.size() * sizeof(int));
  hash = CacheFile::Hash(hash, &bakeSize, sizeof bakeSize);
  hash = CacheFile::Hash(hash, &padding, sizeof padding);
  m_Key = CacheFile::Hash(hash, &onEdge, sizeof onEdge);
}

bool FontAtlasCache::Load(std::vector<BakedGlyph>& glyphs) const {
  std::filesystem::path file = FileOf(m_Key);
  if (file.empty()) return false;
  std::optional<std::string> whole = ReadWholeFile(file);
  if (!whole) return false;
  const std::string& data = *whole;
  std::size_t at = 0;
  auto take = [&](void* into, std::size_t size) {
    // `at` never passes the end, so this subtraction cannot wrap, while adding `size` to `at`
    // could for a huge size.
    if (data.size() - at < size) return false;
    std::memcpy(into, data.data() + at, size);
    at += size;
    return true;
  };
  char magic[8];
  std::uint64_t key = 0, count = 0;
  if (!take(magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !take(&key, 8) || key != m_Key ||
      !take(&count, 8) || count != m_Count)
    return false;
  // Filled apart from `glyphs`, which is replaced only once the whole file has been accepted.
  std::vector<BakedGlyph> read(m_Count);
  bool ok = true;
  for (BakedGlyph& g : read) {
    std::int32_t box[4];
    if (!take(box, sizeof box) || box[0] < 0 || box[1] < 0 || box[0] > kLargestSide ||
        box[1] > kLargestSide) {
      ok = false;
      break;
    }
    g.w = box[0], g.h = box[1], g.xoff = box[2], g.yoff = box[3];
    std::size_t size = std::size_t(g.w) * std::size_t(g.h);
    if (size == 0) continue;
    g.sdf = static_cast<unsigned char*>(std::malloc(size));
    // The block already belongs to `g` here, so a short read still has it freed below.
    if (!g.sdf || !take(g.sdf, size)) {
      ok = false;
      break;
    }
  }
  // Bytes left over after the last glyph also reject the file. Glyphs not reached hold null, which
  // free ignores.
  if (!ok || at != data.size()) {
    for (BakedGlyph& g : read) std::free(g.sdf);
    return false;
  }
  glyphs = std::move(read);
  return true;
}

void FontAtlasCache::Save(const std::vector<BakedGlyph>& glyphs) const {
  std::filesystem::path file = FileOf(m_Key);
  if (file.empty() || glyphs.size() != m_Count) return;
  std::string out(kMagic, 8);
  Put<std::uint64_t>(out, m_Key);
  Put<std::uint64_t>(out, m_Count);
  for (const BakedGlyph& g : glyphs) {
    // A glyph without a field is written as 0 × 0 with no bytes after it, and Load leaves its
    // pointer null; a 20 × 30 one takes 16 + 600 bytes.
    bool empty = !g.sdf;
    for (std::int32_t v : {empty ? 0 : g.w, empty ? 0 : g.h, g.xoff, g.yoff}) Put(out, v);
    if (!empty) out.append(reinterpret_cast<const char*>(g.sdf), std::size_t(g.w) * std::size_t(g.h));
  }
  CacheFile::Write(file, out);
}

}  // namespace Ostrel::Framework

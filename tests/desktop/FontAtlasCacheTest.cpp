/*
 * Checks that glyph fields written by FontAtlasCache::Save come back unchanged through Load, and
 * that Load returns false when an input of the cache differs or its file was altered. The fixture
 * redirects the cache folder before a test body builds its cache, so each test starts with nothing
 * stored. Glyph buffers are owned by the tests, which release both the saved and the loaded ones
 * through Free.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempCacheFolder.h"
#include "platform/gl/FontAtlasCache.h"

namespace Ostrel::Framework {
namespace {

// The cache folder points into a fresh temporary folder while the fixture lives.
class FontAtlasCacheTest : public ::testing::Test {
 protected:
  // A glyph without area keeps a null field. Glyph(3, 4, 7) holds 12 bytes of 7 with offsets -1
  // and -4, since integer division drops the half.
  static BakedGlyph Glyph(int w, int h, unsigned char fill) {
    BakedGlyph g{nullptr, w, h, -w / 2, -h};
    if (w * h > 0) {
      g.sdf = static_cast<unsigned char*>(std::malloc(std::size_t(w * h)));
      std::memset(g.sdf, fill, std::size_t(w * h));
    }
    return g;
  }
  // std::free accepts null, so blank glyphs need no check. The pointers are not reset, so call
  // this once for a set of buffers.
  static void Free(std::vector<BakedGlyph>& glyphs) {
    for (BakedGlyph& g : glyphs) std::free(g.sdf);
  }
  TempCacheFolder m_Cache;
};

TEST_F(FontAtlasCacheTest, FieldsComeBackAsSavedOnlyForTheSameFontCodepointsAndSettings) {
  std::vector<unsigned char> font = {1, 2, 3, 4};
  std::vector<int> codepoints = {32, 65, 66};
  FontAtlasCache cache(font, codepoints, 40, 5, 128);
  // The blank glyph stands for the space, codepoint 32; the other two differ in size and fill, so
  // swapped fields would show.
  std::vector<BakedGlyph> saved = {Glyph(0, 0, 0), Glyph(3, 4, 7), Glyph(5, 2, 9)};
  std::vector<BakedGlyph> loaded(3);
  EXPECT_FALSE(cache.Load(loaded));  // nothing cached yet
  cache.Save(saved);
  ASSERT_TRUE(cache.Load(loaded));
  for (std::size_t i = 0; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded[i].w * loaded[i].h, saved[i].w * saved[i].h);
    EXPECT_EQ(loaded[i].xoff, saved[i].xoff);
    EXPECT_EQ(loaded[i].yoff, saved[i].yoff);
    EXPECT_EQ(loaded[i].sdf == nullptr, saved[i].sdf == nullptr);
    if (saved[i].sdf) {
      EXPECT_EQ(std::memcmp(loaded[i].sdf, saved[i].sdf, std::size_t(saved[i].w * saved[i].h)), 0);
    }
  }
  Free(loaded);

  // Each entry changes a single constructor argument, so a match would name the input that the
  // cache overlooks.
  struct Other {
    const char* what;
    FontAtlasCache cache;
  } others[] = {
      {"another font", FontAtlasCache({1, 2, 3, 5}, codepoints, 40, 5, 128)},
      {"other codepoints", FontAtlasCache(font, {32, 65, 67}, 40, 5, 128)},
      {"another size", FontAtlasCache(font, codepoints, 48, 5, 128)},
      {"another padding", FontAtlasCache(font, codepoints, 40, 6, 128)},
      {"another edge value", FontAtlasCache(font, codepoints, 40, 5, 100)},
  };
  for (Other& other : others) {
    SCOPED_TRACE(other.what);
    std::vector<BakedGlyph> none(3);
    EXPECT_FALSE(other.cache.Load(none));
    // Glyph 1 has a 12-byte field in the saved set; glyph 0 is null even after a good load and
    // would show nothing.
    EXPECT_EQ(none[1].sdf, nullptr);
  }
  Free(saved);
}

TEST_F(FontAtlasCacheTest, ADamagedFileIsNotUsedAndTheNextSaveReplacesIt) {
  std::vector<unsigned char> font = {9, 8, 7};
  std::vector<int> codepoints = {65, 66};
  FontAtlasCache cache(font, codepoints, 40, 5, 128);
  std::vector<BakedGlyph> saved = {Glyph(4, 4, 1), Glyph(2, 3, 2)};
  cache.Save(saved);
  // With exactly one entry in the folder, the first one the iterator gives below must be this
  // cache's file.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(m_Cache.Games()), {}), 1);
  std::filesystem::path file = std::filesystem::directory_iterator(m_Cache.Games())->path();
  auto size = std::filesystem::file_size(file);
  std::vector<BakedGlyph> loaded(2);
  // Cut short, one byte too many, and a glyph's size beyond any glyph's.
  std::filesystem::resize_file(file, size - 3);
  EXPECT_FALSE(cache.Load(loaded));
  // Saving again restores a good file, so each damage is tried alone.
  cache.Save(saved);
  std::ofstream(file, std::ios::binary | std::ios::app).put('x');
  EXPECT_FALSE(cache.Load(loaded));
  cache.Save(saved);
  {
    // Opening for both reading and writing keeps the existing bytes; writing alone would empty the
    // file.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(24);  // the first glyph's width, after the magic, the key and the count
    // 1048576 replaces the width of 4 while the file's length stays right, so the length can't
    // give the damage away.
    std::int32_t huge = 1 << 20;
    f.write(reinterpret_cast<const char*>(&huge), sizeof huge);
  }
  EXPECT_FALSE(cache.Load(loaded));
  EXPECT_EQ(loaded[0].sdf, nullptr);
  cache.Save(saved);
  ASSERT_TRUE(cache.Load(loaded));
  // The second glyph was filled with 2, so its field came back from the rewritten file.
  EXPECT_EQ(loaded[1].sdf[0], 2);
  Free(loaded);
  Free(saved);
}

}  // namespace
}  // namespace Ostrel::Framework

#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/gl/FontTables.h"
#include "platform/storage/WholeFile.h"

namespace Ostrel::Framework {
namespace {

// The atlas lays text out with the kerning copy once its glyphs are baked: every pair of the letters
// it bakes (Latin-1 and Cyrillic) must kern as in the shipped font, and the copy must be much smaller.
TEST(KerningTablesTest, TheCopyKernsEveryPairAsTheFontDoes) {
  std::vector<int> letters;
  for (int cp = 32; cp < 127; ++cp) letters.push_back(cp);
  for (int cp = 160; cp < 256; ++cp) letters.push_back(cp);
  for (int cp = 0x410; cp < 0x450; ++cp) letters.push_back(cp);
  for (const char* name : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}) {
    std::optional<std::vector<unsigned char>> font = ReadWholeFileBytes(AssetDatabase::Root() / name);
    ASSERT_TRUE(font) << name;
    std::vector<unsigned char> copy = KerningTables(*font);
    EXPECT_LT(copy.size() * 5, font->size()) << name;
    stbtt_fontinfo full, kerning;
    ASSERT_TRUE(stbtt_InitFont(&full, font->data(), 0)) << name;
    ASSERT_TRUE(stbtt_InitFont(&kerning, copy.data(), 0)) << name;
    int kerned = 0, differ = 0;
    for (int a : letters)
      for (int b : letters) {
        int expected = stbtt_GetCodepointKernAdvance(&full, a, b);
        kerned += expected != 0;
        differ += stbtt_GetCodepointKernAdvance(&kerning, a, b) != expected;
      }
    EXPECT_GT(kerned, 300) << name << ": the font's kerning was not found";
    EXPECT_EQ(differ, 0) << name;
  }
}

}  // namespace
}  // namespace Ostrel::Framework

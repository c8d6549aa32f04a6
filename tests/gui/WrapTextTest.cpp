/*
 * Checks WrapWords against a table of texts, widths and expected lines.
 */
#include "gui/WrapText.h"

#include <gtest/gtest.h>

namespace Ostrel::Game {
namespace {

TEST(WrapTextTest, BreaksBetweenWordsWithinTheWidth) {
  struct Case {
    const char* text;
    std::size_t width;
    const char* lines;
  };
  // A word longer than the width stays whole on its own line, and a line of exactly the width, "ab
  // cd" at 5, still fits.
  for (Case c : {Case{"", 10, ""}, Case{"one", 10, "one"}, Case{"one two three", 7, "one two\nthree"},
                 Case{"  spaced   out  ", 20, "spaced out"}, Case{"a longerword b", 4, "a\nlongerword\nb"},
                 Case{"ab cd", 5, "ab cd"}, Case{"ab cd", 4, "ab\ncd"}})
    EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

}  // namespace
}  // namespace Ostrel::Game

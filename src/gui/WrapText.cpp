#include "gui/WrapText.h"

#include <sstream>

namespace Ostrel::Game {

namespace {
// Letters, not bytes: a Cyrillic letter is two bytes of UTF-8.
std::size_t Letters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}
}  // namespace

std::string WrapWords(const std::string& text, std::size_t maxChars) {
  std::istringstream words(text);
  std::string word, out, line;
  while (words >> word) {
    if (!line.empty() && Letters(line) + 1 + Letters(word) > maxChars) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace Ostrel::Game

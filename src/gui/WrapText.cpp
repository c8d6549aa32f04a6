#include "gui/WrapText.h"

#include <sstream>

namespace Ostrel::Game {

std::string WrapWords(const std::string& text, std::size_t maxChars) {
  std::istringstream words(text);
  std::string word, out, line;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > maxChars) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace Ostrel::Game

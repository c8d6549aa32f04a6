#pragma once
// Breaks a line of words into lines of at most `maxChars` characters (a longer word keeps a line of
// its own), so a panel's text reads at its font size instead of shrinking to fit one long line.

#include <string>

namespace Ostrel::Game {

std::string WrapWords(const std::string& text, std::size_t maxChars);

}  // namespace Ostrel::Game

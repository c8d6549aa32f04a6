#pragma once
// korvane-cli level --check FILE: whether a level file is one the catalogue could take. It must load,
// give the player a path to every opponent node, and be won by the match bot at the lowest
// difficulty within ten minutes of match time.

#include <string>

namespace Ostrel::Game {

// Prints the verdict on stdout; 0 when the level is good, 1 (with the reason) when it is broken or
// cannot be won.
int CheckLevelFile(const std::string& file);

}  // namespace Ostrel::Game

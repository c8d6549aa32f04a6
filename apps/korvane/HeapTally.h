#pragma once
// The game's own share of the heap, told from the GL driver's and the other libraries': while on,
// every block operator new hands out to code in this executable (directly, or through the standard
// library on its behalf) is counted until it is deleted. Off, operator new and delete cost one test
// of a flag more than the standard library's. Sanitizer builds keep their own operator new, so there
// is nothing counted there.

#include <cstddef>

namespace Ostrel::Game::HeapTally {

// Whether this build counts at all.
bool Available();
// Counts the blocks allocated from here on (those allocated before are not in the figure).
void Start();
// The usable bytes of the counted blocks still alive.
std::size_t OwnBytes();

}  // namespace Ostrel::Game::HeapTally

#pragma once
// A 32-bit checksum of what decides the rest of a match: every node's owner, energy, shields and
// targets, and every packet in flight (energy, position). Match records keep one every second of
// match time, so a replay that runs out of step is caught where it does. Allocation-free.

#include <cstdint>

namespace Ostrel::Game {

class Graph;

std::uint32_t GraphChecksum(const Graph& graph);

}  // namespace Ostrel::Game

#pragma once
// Drawing layers of the board, back to front. Within the node layer the sorting order stacks a
// node's own parts: glow, body, energy gauge, rim, overdrive arc, shields.

namespace Ostrel::Game::SortingLayers {

inline constexpr int Background = -10;
inline constexpr int Edges = 0;
inline constexpr int OrderLines = 1;
inline constexpr int Nodes = 2;
inline constexpr int Packets = 3;
inline constexpr int Effects = 4;
inline constexpr int Labels = 5;

}  // namespace Ostrel::Game::SortingLayers

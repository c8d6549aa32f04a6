#pragma once
// Contact reports between packets, as a physics engine's contact-begin events: the collision
// circles of two packets in play touch when the distance of their centres is at most the sum of
// their radii; a pair is reported in the first pass in which they touch, and again only after
// they have stopped touching. Each report goes to both packets, the earlier one first.
//
// Packets in play are those in their launchers' lists that have not arrived and still carry
// energy, ordered by (launcher's index in the graph, position in its list); the pairs of a pass
// are reported in that order of their first packet, then their second.
//
// The pass uses a uniform grid (cells as wide as the largest pair of radii), so its cost grows
// with the number of packets, not its square; up to 16 packets it tests every pair instead. All
// buffers are kept between passes: once they have grown to a match's size, a pass allocates nothing.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Game {

class EdgeRunner;
class Graph;

class EdgeRunnerContacts {
 public:
  struct Circle {
    Framework::Vector2 center;
    float radius = 0;
  };
  // Indices into the circle list, first < second, sorted.
  using Pair = std::pair<std::uint32_t, std::uint32_t>;

  // One pass over the graph's packets: reports the pairs that began to touch.
  void Process(Graph& graph);
  // Forgets which pairs were touching (the graph's packets all went back to the pool).
  void Reset() { m_Touching.clear(); }

  // Every touching pair among `circles`, in order, through the grid (out is replaced).
  void FindTouchingPairs(const std::vector<Circle>& circles, std::vector<Pair>& out);
  // The same by testing every pair: the reference the grid is checked and measured against.
  static void FindTouchingPairsAllPairs(const std::vector<Circle>& circles, std::vector<Pair>& out);
  static bool Touch(const Circle& a, const Circle& b) {
    Framework::Vector2 d = a.center - b.center;
    float reach = a.radius + b.radius;
    return d.x * d.x + d.y * d.y <= reach * reach;
  }

 private:
  struct Cell {
    std::uint64_t key;
    std::uint32_t index;
  };
  // The cells of one key: m_Cells[begin] up to the next run's begin.
  struct Run {
    std::uint64_t key;
    std::uint32_t begin;
  };
  // Orders m_Cells by key, then index (a radix sort through m_SortBuffer and m_Counts).
  void SortCells();

  using FlightPair = std::pair<std::uint64_t, std::uint64_t>;

  std::vector<EdgeRunner*> m_Runners;
  std::vector<Circle> m_Circles;
  std::vector<Cell> m_Cells, m_SortBuffer;
  std::vector<std::uint32_t> m_Counts;
  std::vector<Run> m_Runs;
  std::vector<Pair> m_Pairs;
  std::vector<FlightPair> m_Touching, m_NowTouching;
};

}  // namespace Ostrel::Game

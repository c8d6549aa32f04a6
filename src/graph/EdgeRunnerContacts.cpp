#include "graph/EdgeRunnerContacts.h"

#include <algorithm>
#include <cmath>

#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
std::int64_t CellKey(std::int64_t x, std::int64_t y) {
  return std::int64_t((std::uint64_t(x) << 32) | std::uint64_t(std::uint32_t(y)));
}
// Cell coordinate, kept well inside 32 bits for any position.
std::int64_t CellOf(float v, float inverseSize) {
  double c = std::floor(double(v) * inverseSize);
  return std::int64_t(std::clamp(c, -1.0e9, 1.0e9));
}
}  // namespace

void EdgeRunnerContacts::FindTouchingPairs(const std::vector<Circle>& circles, std::vector<Pair>& out) {
  out.clear();
  if (circles.size() < 2) return;
  float maxRadius = 0;
  for (const Circle& c : circles) maxRadius = std::max(maxRadius, c.radius);
  // Any touching pair lies in the same or in neighbouring cells; the small margin keeps that true
  // through the rounding of the cell coordinates.
  float size = std::max(2 * maxRadius * 1.001f, 1e-3f);
  float inverse = 1 / size;
  m_Cells.resize(circles.size());
  for (std::uint32_t i = 0; i < circles.size(); ++i)
    m_Cells[i] = {CellKey(CellOf(circles[i].center.x, inverse), CellOf(circles[i].center.y, inverse)), i};
  std::sort(m_Cells.begin(), m_Cells.end());

  // Half of the neighbourhood, so each pair of cells is visited once; the own cell is the run.
  static constexpr std::int64_t NEIGHBORS[4][2] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};
  std::size_t runStart = 0;
  while (runStart < m_Cells.size()) {
    std::int64_t key = m_Cells[runStart].key;
    std::size_t runEnd = runStart;
    while (runEnd < m_Cells.size() && m_Cells[runEnd].key == key) ++runEnd;
    for (std::size_t a = runStart; a < runEnd; ++a)
      for (std::size_t b = a + 1; b < runEnd; ++b)
        if (Touch(circles[m_Cells[a].index], circles[m_Cells[b].index]))
          out.emplace_back(std::min(m_Cells[a].index, m_Cells[b].index),
                           std::max(m_Cells[a].index, m_Cells[b].index));
    std::int64_t x = key >> 32;
    std::int64_t y = std::int64_t(std::int32_t(key & 0xffffffff));
    for (const auto& offset : NEIGHBORS) {
      std::int64_t other = CellKey(x + offset[0], y + offset[1]);
      auto first = std::lower_bound(m_Cells.begin(), m_Cells.end(), Cell{other, 0});
      for (auto it = first; it != m_Cells.end() && it->key == other; ++it)
        for (std::size_t a = runStart; a < runEnd; ++a)
          if (Touch(circles[m_Cells[a].index], circles[it->index]))
            out.emplace_back(std::min(m_Cells[a].index, it->index), std::max(m_Cells[a].index, it->index));
    }
    runStart = runEnd;
  }
  std::sort(out.begin(), out.end());
}

void EdgeRunnerContacts::FindTouchingPairsAllPairs(const std::vector<Circle>& circles,
                                                   std::vector<Pair>& out) {
  out.clear();
  for (std::uint32_t i = 0; i < circles.size(); ++i)
    for (std::uint32_t j = i + 1; j < circles.size(); ++j)
      if (Touch(circles[i], circles[j])) out.emplace_back(i, j);
}

void EdgeRunnerContacts::Process(Graph& graph) {
  m_Runners.clear();
  m_Circles.clear();
  for (Node* node : graph.Nodes())
    for (EdgeRunner* runner : node->EdgeRunners())
      if (runner->InPlay()) {
        m_Runners.push_back(runner);
        m_Circles.push_back({runner->Position(), runner->CollisionRadius});
      }
  FindTouchingPairs(m_Circles, m_Pairs);

  m_NowTouching.clear();
  for (const Pair& pair : m_Pairs) {
    std::uint64_t a = m_Runners[pair.first]->FlightId(), b = m_Runners[pair.second]->FlightId();
    m_NowTouching.emplace_back(std::min(a, b), std::max(a, b));
  }
  // Report in pair order; a pair that touched in the previous pass has been reported already.
  for (std::size_t i = 0; i < m_Pairs.size(); ++i) {
    if (std::binary_search(m_Touching.begin(), m_Touching.end(), m_NowTouching[i])) continue;
    EdgeRunner& first = *m_Runners[m_Pairs[i].first];
    EdgeRunner& second = *m_Runners[m_Pairs[i].second];
    first.OnRunnerContact(second);
    second.OnRunnerContact(first);
  }
  std::sort(m_NowTouching.begin(), m_NowTouching.end());
  m_Touching.swap(m_NowTouching);
}

}  // namespace Ostrel::Game

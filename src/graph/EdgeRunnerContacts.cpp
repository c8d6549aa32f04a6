#include "graph/EdgeRunnerContacts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Cell coordinate, kept well inside 32 bits for any position; monotonic in v.
std::int64_t CellOf(float v, float inverseSize) {
  double c = std::floor(double(v) * inverseSize);
  return std::int64_t(std::clamp(c, -1.0e9, 1.0e9));
}
}  // namespace

void EdgeRunnerContacts::SortCells() {
  // Least significant byte first, stable: cells of one key stay in index order. Only the bytes the
  // largest key uses are sorted, and a byte all keys share is skipped.
  std::uint64_t largest = 0;
  for (const Cell& c : m_Cells) largest = std::max(largest, c.key);
  std::size_t counts[256];
  m_SortBuffer.resize(m_Cells.size());
  for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += 8) {
    std::fill(std::begin(counts), std::end(counts), 0);
    for (const Cell& c : m_Cells) ++counts[(c.key >> shift) & 0xff];
    if (counts[(m_Cells[0].key >> shift) & 0xff] == m_Cells.size()) continue;
    std::size_t offset = 0;
    for (std::size_t& count : counts) offset += std::exchange(count, offset);
    for (const Cell& c : m_Cells) m_SortBuffer[counts[(c.key >> shift) & 0xff]++] = c;
    m_Cells.swap(m_SortBuffer);
  }
}

void EdgeRunnerContacts::FindTouchingPairs(const std::vector<Circle>& circles, std::vector<Pair>& out) {
  out.clear();
  if (circles.size() < 2) return;
  float maxRadius = 0;
  Framework::Vector2 low = circles[0].center, high = circles[0].center;
  for (const Circle& c : circles) {
    maxRadius = std::max(maxRadius, c.radius);
    low = {std::min(low.x, c.center.x), std::min(low.y, c.center.y)};
    high = {std::max(high.x, c.center.x), std::max(high.y, c.center.y)};
  }
  // Any touching pair lies in the same or in neighbouring cells; the small margin keeps that true
  // through the rounding of the cell coordinates.
  float size = std::max(2 * maxRadius * 1.001f, 1e-3f);
  float inverse = 1 / size;
  // Keys number the cells column by column inside the box of the centres' cells, with an empty row
  // above and below each column: a neighbour's key is then the cell's plus a fixed step, and never
  // another column's cell.
  std::int64_t lowX = CellOf(low.x, inverse), lowY = CellOf(low.y, inverse);
  std::uint64_t stride = std::uint64_t(CellOf(high.y, inverse) - lowY) + 3;
  m_Cells.resize(circles.size());
  for (std::uint32_t i = 0; i < circles.size(); ++i) {
    std::uint64_t x = std::uint64_t(CellOf(circles[i].center.x, inverse) - lowX);
    std::uint64_t y = std::uint64_t(CellOf(circles[i].center.y, inverse) - lowY) + 1;
    m_Cells[i] = {x * stride + y, i};
  }
  SortCells();

  // One entry per occupied cell, and a last one past every key that ends the searches below.
  const std::size_t count = m_Cells.size();
  m_Runs.clear();
  for (std::size_t i = 0; i < count; ++i)
    if (i == 0 || m_Cells[i].key != m_Cells[i - 1].key) m_Runs.push_back({m_Cells[i].key, std::uint32_t(i)});
  m_Runs.push_back({~std::uint64_t(0), std::uint32_t(count)});

  auto touchingAcross = [&](std::size_t first, std::size_t second) {
    for (std::uint32_t b = m_Runs[second].begin; b < m_Runs[second + 1].begin; ++b)
      for (std::uint32_t a = m_Runs[first].begin; a < m_Runs[first + 1].begin; ++a)
        if (Touch(circles[m_Cells[a].index], circles[m_Cells[b].index]))
          out.emplace_back(std::min(m_Cells[a].index, m_Cells[b].index),
                           std::max(m_Cells[a].index, m_Cells[b].index));
  };
  // Half of the neighbourhood, so each pair of cells is visited once: the own cell, (x, y + 1),
  // which can only be the next run, and (x + 1, y - 1 ... y + 1), consecutive keys found by one
  // cursor that only moves forward, as the runs come in ascending keys.
  std::size_t cursor = 0;
  for (std::size_t r = 0; r + 1 < m_Runs.size(); ++r) {
    std::uint64_t key = m_Runs[r].key;
    for (std::uint32_t a = m_Runs[r].begin; a < m_Runs[r + 1].begin; ++a)
      for (std::uint32_t b = a + 1; b < m_Runs[r + 1].begin; ++b)
        if (Touch(circles[m_Cells[a].index], circles[m_Cells[b].index]))
          out.emplace_back(m_Cells[a].index, m_Cells[b].index);
    if (m_Runs[r + 1].key == key + 1) touchingAcross(r, r + 1);
    std::uint64_t nextColumn = key + stride;
    while (m_Runs[cursor].key < nextColumn - 1) ++cursor;
    for (std::size_t n = cursor; m_Runs[n].key <= nextColumn + 1; ++n) touchingAcross(r, n);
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

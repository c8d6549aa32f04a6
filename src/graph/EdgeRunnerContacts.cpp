#include "graph/EdgeRunnerContacts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <utility>

#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// The largest cell coordinate: keys stay inside 64 bits for any position.
constexpr double CELL_LIMIT = 2.0e9;
// Cell coordinate of v in a box of cells that starts at `low` (v >= low), clamped; monotonic in v.
std::uint64_t CellOf(float v, float low, float inverseSize) {
  double c = (double(v) - double(low)) * inverseSize;
  return std::uint64_t(std::int64_t(c < CELL_LIMIT ? c : CELL_LIMIT));
}
}  // namespace

void EdgeRunnerContacts::SortCells() {
  // Least significant digit first, stable: cells of one key stay in index order. The bits the
  // largest key uses are split into as few digits of up to MAX_DIGIT_BITS as there must be; the
  // counts of all digits come from one read, and a digit all keys share is skipped.
  constexpr int MAX_DIGIT_BITS = 11;
  // A match's few dozen packets: clearing and summing the buckets would cost far more than the
  // cells themselves, so they are sorted in place by (key, index), the order the radix sort gives.
  constexpr std::size_t DIRECT_SORT_LIMIT = 64;
  if (m_Cells.size() <= DIRECT_SORT_LIMIT) {
    for (std::size_t i = 1; i < m_Cells.size(); ++i) {
      Cell cell = m_Cells[i];
      std::size_t j = i;
      // Cells start in index order, so only a smaller key moves a cell earlier.
      for (; j > 0 && m_Cells[j - 1].key > cell.key; --j) m_Cells[j] = m_Cells[j - 1];
      m_Cells[j] = cell;
    }
    return;
  }
  std::uint64_t largest = 0;
  for (const Cell& c : m_Cells) largest = std::max(largest, c.key);
  int bits = std::bit_width(largest);
  int digits = (bits + MAX_DIGIT_BITS - 1) / MAX_DIGIT_BITS;
  if (digits == 0) return;
  int digitBits = (bits + digits - 1) / digits;
  std::size_t buckets = std::size_t(1) << digitBits;
  std::uint64_t mask = buckets - 1;
  m_Counts.assign(std::size_t(digits) * buckets, 0);
  for (const Cell& c : m_Cells)
    for (int d = 0; d < digits; ++d) ++m_Counts[d * buckets + ((c.key >> (d * digitBits)) & mask)];
  m_SortBuffer.resize(m_Cells.size());
  for (int d = 0; d < digits; ++d) {
    std::uint32_t* counts = &m_Counts[d * buckets];
    int shift = d * digitBits;
    if (counts[(m_Cells[0].key >> shift) & mask] == m_Cells.size()) continue;
    std::uint32_t offset = 0;
    for (std::size_t b = 0; b < buckets; ++b) offset += std::exchange(counts[b], offset);
    for (const Cell& c : m_Cells) m_SortBuffer[counts[(c.key >> shift) & mask]++] = c;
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
  std::uint64_t stride = CellOf(high.y, low.y, inverse) + 3;
  m_Cells.resize(circles.size());
  for (std::uint32_t i = 0; i < circles.size(); ++i) {
    std::uint64_t x = CellOf(circles[i].center.x, low.x, inverse);
    std::uint64_t y = CellOf(circles[i].center.y, low.y, inverse) + 1;
    m_Cells[i] = {x * stride + y, i};
  }
  SortCells();

  // One entry per occupied cell, and a last one past every key that ends the searches below.
  const std::size_t count = m_Cells.size();
  const Cell* cells = m_Cells.data();
  m_Runs.resize(count + 1);
  Run* runs = m_Runs.data();
  std::size_t runCount = 0;
  for (std::size_t i = 0; i < count; ++i) {
    runs[runCount] = {cells[i].key, std::uint32_t(i)};
    runCount += i == 0 || cells[i].key != cells[i - 1].key;
  }
  runs[runCount] = {~std::uint64_t(0), std::uint32_t(count)};

  const Circle* circle = circles.data();
  auto touchingAcross = [&](std::size_t first, std::size_t second) {
    for (std::uint32_t b = runs[second].begin; b < runs[second + 1].begin; ++b)
      for (std::uint32_t a = runs[first].begin; a < runs[first + 1].begin; ++a)
        if (Touch(circle[cells[a].index], circle[cells[b].index]))
          out.emplace_back(std::min(cells[a].index, cells[b].index),
                           std::max(cells[a].index, cells[b].index));
  };
  // Half of the neighbourhood, so each pair of cells is visited once: the own cell, (x, y + 1),
  // which can only be the next run, and (x + 1, y - 1 ... y + 1), consecutive keys found by one
  // cursor that only moves forward, as the runs come in ascending keys.
  std::size_t cursor = 0;
  for (std::size_t r = 0; r < runCount; ++r) {
    std::uint64_t key = runs[r].key;
    std::uint32_t end = runs[r + 1].begin;
    for (std::uint32_t a = runs[r].begin; a + 1 < end; ++a)
      for (std::uint32_t b = a + 1; b < end; ++b)
        if (Touch(circle[cells[a].index], circle[cells[b].index]))
          out.emplace_back(cells[a].index, cells[b].index);
    if (runs[r + 1].key == key + 1) touchingAcross(r, r + 1);
    std::uint64_t nextColumn = key + stride;
    while (runs[cursor].key < nextColumn - 1) ++cursor;
    for (std::size_t n = cursor; runs[n].key <= nextColumn + 1; ++n) touchingAcross(r, n);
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
  const std::vector<Node*>& nodes = graph.Nodes();
  m_Runners.clear();
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const std::vector<EdgeRunner*>& runners = nodes[n]->EdgeRunners();
    m_Runners.insert(m_Runners.end(), runners.begin(), runners.end());
  }
  const std::size_t listed = m_Runners.size();
  m_Circles.resize(listed);
  EdgeRunner** runners = m_Runners.data();
  Circle* circles = m_Circles.data();
  std::size_t inPlay = 0;
  for (std::size_t i = 0; i < listed; ++i) {
    EdgeRunner* runner = runners[i];
    if (!runner->InPlay()) continue;
    runners[inPlay] = runner;
    circles[inPlay++] = {runner->Position(), runner->CollisionRadius};
  }
  m_Runners.resize(inPlay);
  m_Circles.resize(inPlay);
  // A handful of packets (a small board's usual count) is quicker tested pair by pair than put in
  // the grid; both give the same pairs in the same order.
  constexpr std::size_t ALL_PAIRS_LIMIT = 16;
  if (inPlay <= ALL_PAIRS_LIMIT)
    FindTouchingPairsAllPairs(m_Circles, m_Pairs);
  else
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

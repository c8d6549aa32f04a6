#pragma once
// The directions a grow node may still try, in AllDirs order until some are blocked. Held inline
// (at most eight), so growing a level allocates nothing per node for it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "levels/Direction.h"

namespace Ostrel::Game {

// An ordered list of at most eight directions.
class DirList {
 public:
  using value_type = const Direction*;

  std::size_t size() const { return m_Count; }
  bool empty() const { return m_Count == 0; }
  const Direction* operator[](std::size_t i) const { return m_Items[i]; }
  const Direction* front() const { return m_Items[0]; }
  const Direction* const* begin() const { return m_Items.data(); }
  const Direction* const* end() const { return m_Items.data() + m_Count; }
  void push_back(const Direction* d) { m_Items[m_Count++] = d; }
  // Removes the first occurrence; false when absent.
  bool remove(const Direction* d) {
    auto last = m_Items.begin() + static_cast<std::ptrdiff_t>(m_Count);
    auto it = std::find(m_Items.begin(), last, d);
    if (it == last) return false;
    std::copy(it + 1, last, it);
    --m_Count;
    return true;
  }

 private:
  std::array<const Direction*, 8> m_Items{};
  std::size_t m_Count = 0;
};

class DirMap {
 public:
  DirList AvailableDirs;

  DirMap() {
    for (const Direction* d : Direction::AllDirs) AvailableDirs.push_back(d);
  }

  // Removes each given direction that is still present.
  DirMap& BlockDirection(std::initializer_list<const Direction*> dirs) {
    for (const Direction* d : dirs) AvailableDirs.remove(d);
    return *this;
  }
  bool AnyMoveLeft() const { return !AvailableDirs.empty(); }
};

}  // namespace Ostrel::Game

#pragma once
// The eight grid steps. There are exactly eight shared instances (AllDirs) and they are compared by
// identity, so a direction is passed around as a pointer to one of them.

#include <array>

#include "platform/math/Vector2Int.h"

namespace Ostrel::Game {

class Direction {
 public:
  Framework::Vector2Int Dir;

  // Counter-clockwise from +x with y pointing up.
  static const std::array<const Direction*, 8> AllDirs;

  const Direction* CW() const { return AllDirs[(m_Index + 7) % 8]; }
  const Direction* CCW() const { return AllDirs[(m_Index + 1) % 8]; }
  const Direction* Opposite() const { return AllDirs[m_Index + 4 <= 7 ? m_Index + 4 : m_Index - 4]; }
  int Index() const { return m_Index; }

  Direction(const Direction&) = delete;
  Direction& operator=(const Direction&) = delete;

 private:
  constexpr Direction(Framework::Vector2Int dir, int index) : Dir(dir), m_Index(index) {}
  int m_Index;
  friend struct DirectionInstances;
};

}  // namespace Ostrel::Game

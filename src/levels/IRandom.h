#pragma once
// An integer source: from inclusive, to exclusive.

namespace Ostrel::Game {

class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual int Range(int from, int to) = 0;
};

}  // namespace Ostrel::Game

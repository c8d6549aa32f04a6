/*
 * Defines the eight shared directions and the table of pointers to them; an entry's stored index
 * must equal its place in the table, because CW, CCW and Opposite compute with it.
 */
#include "levels/Direction.h"

namespace Ostrel::Game {

struct DirectionInstances {
  static inline const Direction Dirs[8] = {
      {{1, 0}, 0},  {{1, 1}, 1},   {{0, 1}, 2},  {{-1, 1}, 3},
      {{-1, 0}, 4}, {{-1, -1}, 5}, {{0, -1}, 6}, {{1, -1}, 7},
  };
};

const std::array<const Direction*, 8> Direction::AllDirs = {
    &DirectionInstances::Dirs[0], &DirectionInstances::Dirs[1], &DirectionInstances::Dirs[2],
    &DirectionInstances::Dirs[3], &DirectionInstances::Dirs[4], &DirectionInstances::Dirs[5],
    &DirectionInstances::Dirs[6], &DirectionInstances::Dirs[7],
};

}  // namespace Ostrel::Game

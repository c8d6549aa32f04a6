#pragma once
// A generator setup that the generator cannot build from; raised before any random draw.

#include <stdexcept>
#include <string>

namespace Ostrel::Game {

class LevelSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Ostrel::Game

#pragma once
// The game's command categories. The pipeline's key of a category is a HashString of its name.

#include "commands/HashString.h"

namespace Ostrel::Game {

enum class CommandCategories : int {
  EnterToMainScreen = 0,  // no command uses it
  LevelWon = 1,
  LevelLose = 2,
  LevelReset = 3,
};

// "LevelWon" for LevelWon; "" for a value outside the enumeration.
const char* CategoryName(CommandCategories category);
Framework::HashString CategoryKey(CommandCategories category);

}  // namespace Ostrel::Game

/*
 * Turns a category into the text of its enumerator and hashes that text into the key that commands
 * and messages share.
 */
#include "gamecommands/CommandCategories.h"

namespace Ostrel::Game {

const char* CategoryName(CommandCategories category) {
  switch (category) {
    case CommandCategories::EnterToMainScreen:
      return "EnterToMainScreen";
    case CommandCategories::LevelWon:
      return "LevelWon";
    case CommandCategories::LevelLose:
      return "LevelLose";
    case CommandCategories::LevelReset:
      return "LevelReset";
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return "";
}

Framework::HashString CategoryKey(CommandCategories category) {
  return Framework::HashString(CategoryName(category));
}

}  // namespace Ostrel::Game

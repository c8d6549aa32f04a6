#include "cli/CliCommands.h"

namespace Ostrel::Game {

// Each command adds its entry here (declared next to its implementation file).
const std::vector<CliCommand>& CliCommandTable() {
  static const std::vector<CliCommand> table = {};
  return table;
}

}  // namespace Ostrel::Game

#include "cli/CliCommands.h"

#include "cli/BootCommand.h"
#include "cli/HashCommand.h"
#include "cli/LevelCommand.h"
#include "cli/MatchCommand.h"
#include "cli/ProfileCommand.h"
#include "cli/RandomCommand.h"
#include "cli/ReplayCommand.h"
#include "cli/RunCommand.h"
#include "cli/SimCommand.h"
#include "cli/TemplateCommand.h"

namespace Ostrel::Game {

// Each command adds its entry here (declared next to its implementation file).
const std::vector<CliCommand>& CliCommandTable() {
  static const std::vector<CliCommand> table = {
      HASH_COMMAND, RANDOM_COMMAND,   LEVEL_COMMAND, MATCH_COMMAND, PROFILE_COMMAND,
      BOOT_COMMAND, TEMPLATE_COMMAND, SIM_COMMAND,   RUN_COMMAND,   REPLAY_COMMAND,
  };
  return table;
}

}  // namespace Ostrel::Game

#pragma once
// korvane-cli level: a level printed as canonical JSON, for designers and for checking the generator.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunLevelCommand(CliArgs& args);

inline const CliCommand LEVEL_COMMAND = {"level", "korvane-cli level (--number N | --setup FILE)",
                                         "print level N as the game loads it, or the level a generator test "
                                         "setup file gives, as canonical JSON",
                                         RunLevelCommand};

}  // namespace Ostrel::Game

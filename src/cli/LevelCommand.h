#pragma once
// korvane-cli level: a level printed as canonical JSON, for designers and for checking the generator.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunLevelCommand(CliArgs& args);

inline const CliCommand LEVEL_COMMAND = {
    "level", "korvane-cli level (--number N | --board FILE | --setup FILE | --check FILE)",
    "print level N as the game loads it, the level of a level file (a "
    "catalogue entry's JSON, as in bench/boards/), or the level a "
    "generator test setup file gives, as canonical JSON; --check FILE plays a level file with the "
    "match bot and tells whether it can be won",
    RunLevelCommand};

}  // namespace Ostrel::Game

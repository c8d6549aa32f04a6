#pragma once
// korvane-cli random: the seeded generator's values, for designers checking a seed.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunRandomCommand(CliArgs& args);

inline const CliCommand RANDOM_COMMAND = {
    "random", "korvane-cli random --seed S --count N [--min A --max B] [--float]",
    "print N values of the seeded generator: Range(A, B) (A = 0, B = 2147483647 by default), or Value with "
    "--float",
    RunRandomCommand};

}  // namespace Ostrel::Game

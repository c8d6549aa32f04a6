#pragma once
// korvane-cli sim: runs the node and packet rules on a small scenario file and prints the state of
// every node after each tick, for designers and for checking the rules.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunSimCommand(CliArgs& args);

inline const CliCommand SIM_COMMAND = {
    "sim", "korvane-cli sim --scenario FILE [--ticks N] [--dt D]",
    "run a scenario's graph for N ticks of D seconds (100 x 0.02 by default), one JSON line per tick",
    RunSimCommand};

}  // namespace Ostrel::Game

#pragma once
// The commands of korvane-cli, one function per command (each in its own file of this folder).

#include "cli/CliArgs.h"

namespace Ostrel::Game {

// The table korvane-cli dispatches on, in the order --help lists it.
const std::vector<CliCommand>& CliCommandTable();

}  // namespace Ostrel::Game

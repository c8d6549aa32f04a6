#pragma once
// korvane-cli hash TEXT: the bus channel hash of a text.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunHashCommand(CliArgs& args);
inline constexpr CliCommand HASH_COMMAND{"hash", "korvane-cli hash TEXT",
                                         "print the message-bus channel hash of TEXT (signed decimal)",
                                         &RunHashCommand};

}  // namespace Ostrel::Game

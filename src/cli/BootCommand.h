#pragma once
// korvane-cli boot: the game's start-up without a window, from the first frame to the main scene.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunBootCommand(CliArgs& args);
inline constexpr CliCommand BOOT_COMMAND{
    "boot", "korvane-cli boot [--frames N] [--trace] [--data-dir DIR]",
    "run the start-up until the main scene has started (--trace: every lifecycle call and progress value)",
    &RunBootCommand};

}  // namespace Ostrel::Game

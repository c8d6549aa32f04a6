#pragma once
// korvane-cli run: the whole game without a window. It starts the application as the game does,
// presses play on the match screen, lets a bot play the player's side, presses continue after each
// match, and goes on level after level; the profile is saved in the data folder as in the game, so
// the next run continues where this one stopped.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunRunCommand(CliArgs& args);
inline constexpr CliCommand RUN_COMMAND{
    "run", "korvane-cli run [--data-dir DIR] [--levels K] [--player bot] [--seed S] [--json]",
    "play K levels (default 5) with the bot, or until it loses K times in a row; one line per match",
    &RunRunCommand};

}  // namespace Ostrel::Game

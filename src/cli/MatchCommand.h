#pragma once
// korvane-cli match: plays one level headless, frame by frame, with the game's level player and
// opponents, the player's side idle or driven by a bot through the real input path.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunMatchCommand(CliArgs& args);

inline const CliCommand MATCH_COMMAND = {
    "match",
    "korvane-cli match --level N [--seed S] [--dt 0.0166667] [--max-seconds T] [--speed X] [--player "
    "bot|idle] "
    "[--delay SECONDS] [--difficulty D] [--record FILE] [--json]",
    "play a level headless, the player's side idle or driven by a bot through the input path",
    RunMatchCommand};

}  // namespace Ostrel::Game

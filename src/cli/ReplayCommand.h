#pragma once
// korvane-cli replay: plays a match record headless and prints the summary korvane-cli match
// --json prints; a record that runs out of step ends with status 1 naming the first frame that differs.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunReplayCommand(CliArgs& args);

inline const CliCommand REPLAY_COMMAND = {
    "replay", "korvane-cli replay FILE",
    "play a recorded match again headless, print its summary and check it stays in step", RunReplayCommand};

}  // namespace Ostrel::Game

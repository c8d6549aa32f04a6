#pragma once
// korvane-cli profile: inspect and change the stored player profile, for testers and for tests.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunProfileCommand(CliArgs& args);

inline const CliCommand PROFILE_COMMAND = {
    "profile", "korvane-cli profile (show | set FIELD VALUE | touch [--count N] | reset) [--data-dir DIR]",
    "print the stored profile as JSON, change one of its fields, load-count-save it N times, or clear "
    "the stored files",
    RunProfileCommand};

}  // namespace Ostrel::Game

#pragma once
// korvane-cli template PATH: instantiates an object template headless and prints its tree and draw
// order, so content authors can check a template without the game; a template that cannot be built
// prints the error naming the template and the field and exits with status 1.

#include "cli/CliArgs.h"

namespace Ostrel::Game {

int RunTemplateCommand(CliArgs& args);
inline constexpr CliCommand TEMPLATE_COMMAND{
    "template", "korvane-cli [--assets DIR] template PATH",
    "instantiate the object template at PATH and print its objects, components and draw order",
    &RunTemplateCommand};

}  // namespace Ostrel::Game

// korvane-cli: the game's code without a window, for designers, testers and tests.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/sdk/LocalOutsideSdks.h"

using namespace Ostrel::Game;

namespace {
void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: korvane-cli COMMAND [OPTIONS]   (korvane-cli COMMAND --help for details)\n");
  for (const CliCommand& c : CliCommandTable()) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
}
}  // namespace

int main(int argc, char** argv) {
  if (!Ostrel::Framework::AssetDatabase::ApplyCommandLine(argc, argv)) {
    std::fprintf(stderr, "korvane-cli: --assets needs a folder\n");
    return 2;
  }
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  for (const CliCommand& c : CliCommandTable()) {
    if (name != c.name) continue;
    CliArgs args(std::vector<std::string>(argv + 2, argv + argc));
    // The game's outside services write to the data folder only: the analytics log, the reminders.
    Ostrel::Framework::LocalOutsideSdks outsideSdks;
    return RunCliCommand(c, args);
  }
  std::fprintf(stderr, "korvane-cli: unknown command '%s'\n", name.c_str());
  PrintUsage(stderr);
  return 2;
}

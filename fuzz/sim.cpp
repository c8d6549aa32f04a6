// Sim scenarios as `korvane-cli sim --scenario FILE --ticks 60` runs them: the scenario's JSON and
// checks, then the node and packet rules on it for 60 ticks. The command itself runs, so an
// exception it does not turn into its one-line error (status 1) escapes and is a finding, as are a
// sanitizer report and a hang.

#include "FuzzSupport.h"
#include "cli/SimCommand.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Ostrel::Fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ostrel;
  static const std::string file = (Fuzz::DataRoot() / "scenario.json").string();
  Fuzz::WriteFile(file, Fuzz::Text(data, size));
  Game::CliArgs args({"--scenario", file, "--ticks", "60"});
  Game::RunSimCommand(args);
  return 0;
}

// Generator setups as `korvane-cli level --setup FILE` reads them: the file's JSON, the setup's
// checks, then the level generated from it and printed. The command itself runs, so an exception
// it does not turn into its one-line error (status 1) escapes and is a finding, as are a sanitizer
// report and a hang.

#include "FuzzSupport.h"
#include "cli/LevelCommand.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Ostrel::Fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ostrel;
  static const std::string file = (Fuzz::DataRoot() / "setup.json").string();
  Fuzz::WriteFile(file, Fuzz::Text(data, size));
  Game::CliArgs args({"--setup", file});
  Game::RunLevelCommand(args);
  return 0;
}

#include "cli/LevelCommand.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/LevelCheck.h"
#include "harness/LevelTestSetup.h"
#include "harness/LevelWorld.h"
#include "levels/LevelSetupError.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

namespace {

// One line naming the file and the reason; status 1, as for every bad input file.
int Fail(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "korvane-cli level: %s: %s\n", file.c_str(), reason.c_str());
  return 1;
}

int PrintSetupLevel(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    LevelTestSetup test = LevelTestSetup::FromJson(Framework::ParseJson(text.str(), file));
    LevelGenerator generator;
    generator.Setup = test.Setup;
    LevelLayout layout = generator.GenerateLayout(test.Setup.Seed, test.Templates, test.Agents, file);
    std::printf("%s\n", LevelLayoutJson(layout, test.Setup).dump().c_str());
    return 0;
  } catch (const LevelSetupError& e) {
    // The message starts with the file already.
    std::fprintf(stderr, "korvane-cli level: %s\n", e.what());
    return 1;
  } catch (const Framework::JsonFieldError& e) {
    std::string what = e.what();
    return what.rfind(file, 0) == 0 ? (std::fprintf(stderr, "korvane-cli level: %s\n", what.c_str()), 1)
                                    : Fail(file, what);
  }
}

// A numbered level, or a level file (a catalogue entry's JSON) loaded as the game loads entries.
int PrintBoard(const std::string& board) {
  try {
    LevelWorld world;
    world.LoadBoard(board);
    std::printf("%s\n", world.CurrentLevelJson().dump().c_str());
    return 0;
  } catch (const std::exception& e) {
    if (LevelWorld::IsLevelNumber(board))
      std::fprintf(stderr, "korvane-cli level: level %s: %s\n", board.c_str(), e.what());
    else
      std::fprintf(stderr, "korvane-cli level: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int RunLevelCommand(CliArgs& args) {
  auto setup = args.Value("--setup");
  auto number = args.Integer("--number", -2147483647LL - 1, 2147483647LL);
  auto board = args.Value("--board");
  auto check = args.Value("--check");
  args.RejectUnknown();
  if (int(bool(setup)) + int(bool(number)) + int(bool(board)) + int(bool(check)) > 1)
    throw UsageError("give one of --number, --setup, --board and --check");
  // The generator's information lines are in the printed JSON already; stderr is for problems.
  Framework::Log::SetStderrLevel(Framework::LogLevel::Warning);
  if (setup) return PrintSetupLevel(*setup);
  if (number) return PrintBoard(std::to_string(*number));
  if (board) return PrintBoard(*board);
  if (check) return CheckLevelFile(*check);
  throw UsageError("--number, --setup, --board or --check is required");
}

}  // namespace Ostrel::Game

#include <gtest/gtest.h>

#include <string>

#include "RunCli.h"

namespace {

std::string Quoted(const std::string& relative) {
  return "'" + std::string(KORVANE_SOURCE_DIR) + "/" + relative + "'";
}

// level --check: a catalogue level passes; a level whose opponent the player cannot reach and one
// the bot loses end with status 1 and say why; a missing file too.
TEST(LevelCheckTest, GoodBrokenAndUnwinnableLevels) {
  struct Case {
    const char* file;
    int status;
    const char* says;
  } cases[] = {
      {"assets/Levels/02-OpenGround.json", 0, ": good: the bot won at the lowest difficulty after "},
      {"tests/data/editor/unreachable.json", 1, ": broken: the player cannot reach node 2 of Red"},
      {"tests/data/editor/unwinnable.json", 1, ": cannot be won: the opponents beat the bot"},
      {"tests/data/editor/missing.json", 1, ": broken: "},
  };
  for (const Case& c : cases) {
    CliResult result = RunCli("level --check " + Quoted(c.file));
    EXPECT_EQ(result.status, c.status) << c.file << "\n" << result.out;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << c.file << "\n" << result.out;
  }
  EXPECT_EQ(RunCli("level --check " + Quoted("tests/data/editor/unreachable.json") + " --number 3").status,
            2);
}

}  // namespace

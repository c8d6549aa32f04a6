#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunCli.h"

namespace {

nlohmann::json Match(const std::string& arguments) {
  CliResult result = RunCli("match --level 0 --seed 3 --json " + arguments);
  EXPECT_EQ(result.status, 0) << arguments;
  return result.status == 0 ? nlohmann::json::parse(result.out) : nlohmann::json();
}

TEST(MatchDelayTest, RefusesDelaysOutOfRangeAndWithoutTheBot) {
  for (const char* args :
       {"--delay -1", "--delay 86401", "--delay soon", "--delay", "--delay 3 --player idle"})
    EXPECT_EQ(RunCli(std::string("match --level 0 ") + args).status, 2) << args;
}

// Until its delay has passed the bot is as still as an idle player, so the whole match is the idle
// one; once past it, it starts dragging.
TEST(MatchDelayTest, TheBotGivesNoOrderBeforeItsDelay) {
  const nlohmann::json idle = Match("--player idle --max-seconds 20");
  EXPECT_EQ(Match("--player bot --delay 25 --max-seconds 20"), idle);
  EXPECT_EQ(idle["strokes"], 0);

  struct Case {
    const char* args;
    bool strokes;
  };
  for (const Case& c : {Case{"--delay 8 --max-seconds 7.9", false}, Case{"--delay 8 --max-seconds 8.2", true},
                        Case{"--delay 0 --max-seconds 1", true}}) {
    const nlohmann::json out = Match(std::string("--player bot ") + c.args);
    EXPECT_EQ(out["strokes"].get<int>() > 0, c.strokes) << c.args << ": " << out;
  }
  // No delay and a delay of zero are the same match.
  EXPECT_EQ(Match("--player bot --delay 0 --max-seconds 60"), Match("--player bot --max-seconds 60"));
}

}  // namespace

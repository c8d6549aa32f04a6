#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/JsonFields.h"

namespace {

// The catalogue levels the bot is known to win. The others still end in a stalemate between evenly
// fed nodes within ten minutes, and are to be rebalanced until they join this list.
const int kWonLevels[] = {0,  1,  3,  4,  5,  7,  8,  9,  10, 11, 13, 14,
                          15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 27, 28};

std::string RunCli(const std::string& arguments) {
  std::string command = std::string("'") + KORVANE_CLI + "' " + arguments;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

class BotMatchTest : public ::testing::TestWithParam<int> {};

// The bot plays through the real input path; a level it cannot win within ten minutes of match time
// at the lowest difficulty is a level to change.
TEST_P(BotMatchTest, TheBotWinsTheLevel) {
  std::string out = RunCli("match --level " + std::to_string(GetParam()) +
                           " --player bot --difficulty 0 --seed 7 --dt 0.04 --json");
  ASSERT_FALSE(out.empty());
  auto result = Ostrel::Framework::ParseJson(out, "match output");
  EXPECT_EQ(result.at("winner"), "player") << out;
  EXPECT_LE(result.at("matchSeconds").get<double>(), 600.5);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BotMatchTest, ::testing::ValuesIn(kWonLevels));

TEST(MatchCommandTest, AnIdlePlayerDoesNotWinAndBadArgumentsAreRefused) {
  auto idle = Ostrel::Framework::ParseJson(
      RunCli("match --level 0 --player idle --max-seconds 30 --seed 1 --dt 0.05 --json"), "match output");
  EXPECT_NE(idle.at("winner"), "player");
  EXPECT_EQ(idle.at("strokes"), 0);
  std::string command = std::string("'") + KORVANE_CLI + "' match --level 0 --player robot > /dev/null 2>&1";
  int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

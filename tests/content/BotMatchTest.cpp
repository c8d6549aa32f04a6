#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/assets/JsonFields.h"

namespace {

// The number of levels in the shipped catalogue.
int CatalogueSize() {
  std::ifstream file(std::string(KORVANE_SOURCE_DIR) + "/assets/Resources/Settings/LevelSettings.json");
  std::stringstream text;
  text << file.rdbuf();
  return int(Ostrel::Framework::ParseJson(text.str(), "LevelSettings.json").at("LevelConfigs").size());
}

std::string RunCli(const std::string& arguments) {
  std::string command = std::string("'") + KORVANE_CLI + "' " + arguments;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

class BotMatchTest : public ::testing::TestWithParam<int> {};

// The bot plays through the real input path at the game's frame rate; a level it cannot win within
// ten minutes of match time at the lowest difficulty is a level to change, not the bot.
TEST_P(BotMatchTest, TheBotWinsTheLevel) {
  std::string out =
      RunCli("match --level " + std::to_string(GetParam()) + " --player bot --difficulty 0 --seed 7 --json");
  ASSERT_FALSE(out.empty());
  auto result = Ostrel::Framework::ParseJson(out, "match output");
  EXPECT_EQ(result.at("winner"), "player") << out;
  EXPECT_LE(result.at("matchSeconds").get<double>(), 600.5);
}

// One test per level, so ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Catalogue, BotMatchTest, ::testing::Range(0, CatalogueSize()));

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

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../platform/TempDataFolder.h"
#include "RunCli.h"

using namespace Ostrel::Framework;

namespace {

struct RunOutput {
  std::vector<nlohmann::json> matches;
  std::vector<nlohmann::json> ratingDialogs;
  int currentLevel = -1;
};

RunOutput Parse(const std::string& out) {
  RunOutput run;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json entry = nlohmann::json::parse(line);
    if (entry.contains("RateUsDialog"))
      run.ratingDialogs.push_back(entry["RateUsDialog"]);
    else if (entry.contains("CurrentLevelID"))
      run.currentLevel = entry["CurrentLevelID"];
    else
      run.matches.push_back(entry);
  }
  return run;
}

TEST(RunCommandTest, RejectsPlayersAndArgumentsItCannotRun) {
  TempDataFolder folder;
  const std::string dir = " --data-dir '" + folder.Path().string() + "'";
  for (const char* args : {"run --player human", "run --levels 0", "run extra"})
    EXPECT_EQ(RunCli(std::string(args) + dir).status, 2) << args;
}

// The whole game headless: two runs on one data folder, the second continuing from the saved profile.
TEST(RunCommandTest, ASecondRunContinuesWhereTheFirstStopped) {
  TempDataFolder folder;
  const std::string args =
      "run --levels 2 --player bot --seed 7 --json --data-dir '" + folder.Path().string() + "'";
  CliResult first = RunCli(args);
  ASSERT_EQ(first.status, 0) << first.out;
  RunOutput one = Parse(first.out);
  ASSERT_FALSE(one.matches.empty());
  EXPECT_EQ(one.matches.front()["level"], 0);
  int wins = 0;
  for (const nlohmann::json& match : one.matches) {
    EXPECT_GT(match["seconds"].get<double>(), 0) << match;
    wins += match["won"].get<bool>();
  }
  EXPECT_EQ(wins, 2) << first.out;
  EXPECT_EQ(one.currentLevel, one.matches.back()["level"].get<int>() + 1) << first.out;

  CliResult second = RunCli(args);
  ASSERT_EQ(second.status, 0) << second.out;
  RunOutput two = Parse(second.out);
  ASSERT_FALSE(two.matches.empty());
  EXPECT_EQ(two.matches.front()["level"], one.currentLevel) << second.out;
  EXPECT_GT(two.currentLevel, one.currentLevel) << second.out;
}

}  // namespace

namespace {

// The game's analytics on the local back end: every finished match is one "Level_finished" line of
// the data folder's analytics log, with the level and the result the run reports.
TEST(RunCommandTest, FinishedLevelsAreLoggedToTheLocalAnalyticsFile) {
  TempDataFolder folder;
  CliResult run =
      RunCli("run --levels 2 --player bot --seed 7 --json --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  RunOutput output = Parse(run.out);
  std::vector<std::pair<std::string, std::string>> expected;
  for (const nlohmann::json& match : output.matches)
    expected.push_back(
        {std::to_string(match["level"].get<int>()), match["won"].get<bool>() ? "True" : "False"});

  std::ifstream file(folder.Path() / "analytics.jsonl");
  ASSERT_TRUE(file) << "no analytics.jsonl";
  std::vector<std::pair<std::string, std::string>> logged;
  int lines = 0;
  for (std::string line; std::getline(file, line); ++lines) {
    nlohmann::json entry = nlohmann::json::parse(line);  // one object per line
    ASSERT_TRUE(entry.is_object()) << line;
    if (entry.value("event", "") == "Level_finished")
      logged.push_back({entry["params"]["Level_id"], entry["params"]["Level_win"]});
  }
  EXPECT_EQ(logged, expected);
  EXPECT_GT(lines, int(logged.size()));  // the screens and the player's properties are logged too
  // Seed 7 wins the first two levels straight away.
  EXPECT_EQ(expected, (std::vector<std::pair<std::string, std::string>>{{"0", "True"}, {"1", "True"}}));
}

// The rate-us rule meets the rating dialog once a win leaves the player at level 5 or more after
// two minutes of session; the run's player puts it off, and it does not come again in that session.
TEST(RunCommandTest, TwelveLevelsFromAFreshProfileMeetTheRatingDialogOnce) {
  TempDataFolder folder;
  CliResult r =
      RunCli("run --levels 12 --player bot --seed 3 --json --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  RunOutput run = Parse(r.out);
  int wins = 0;
  for (const nlohmann::json& match : run.matches) wins += match["won"].get<bool>();
  EXPECT_EQ(wins, 12) << r.out;
  ASSERT_EQ(run.ratingDialogs.size(), 1u) << r.out;
  const nlohmann::json& dialog = run.ratingDialogs.front();
  EXPECT_GE(dialog["CurrentLevelID"].get<int>(), 5) << dialog;
  EXPECT_GT(dialog["sessionSeconds"].get<double>(), 120) << dialog;
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../platform/TempDataFolder.h"
#include "RunCli.h"

using nlohmann::json;
using Ostrel::Framework::TempDataFolder;

namespace {

CliResult RunBalance(const std::string& arguments) {
  return RunCommandLine(std::string("'") + KORVANE_SOURCE_DIR + "/tools/balance' --cli '" + KORVANE_CLI +
                        "' " + arguments);
}

const json* FindTable(const json& doc, const std::string& difficulty) {
  for (const json& table : doc["tables"])
    if (table["player"] == "bot" && table["difficulty"] == difficulty) return &table;
  return nullptr;
}

// Two levels, one seed, at difficulty 0 and at the difficulty a fresh profile reaches: every row must
// be the match korvane-cli plays on its own with the same arguments, and the curve's correlation must
// follow from those matches' win times.
TEST(BalanceToolTest, TablesMatchTheMatchesPlayedDirectly) {
  TempDataFolder folder;
  const std::string jsonFile = (folder.Path() / "balance.json").string();
  CliResult run = RunBalance(
      "--levels 0-1 --seeds 1 --difficulties 0,reached --players bot --max-seconds 120 "
      "--jobs 2 --json '" +
      jsonFile + "'");
  ASSERT_EQ(run.status, 0) << run.out;

  // The printed tables: a header per table, then a row per level and the totals.
  int headers = 0, levelRows = 0, totals = 0;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    headers += line.rfind("== player bot, difficulty ", 0) == 0;
    levelRows += first == "0" || first == "1";
    totals += first == "total";
  }
  EXPECT_EQ(headers, 2) << run.out;
  EXPECT_EQ(levelRows, 4) << run.out;
  EXPECT_EQ(totals, 2) << run.out;

  std::ifstream file(jsonFile);
  json doc = json::parse(file);
  EXPECT_TRUE(doc["errors"].empty()) << doc["errors"];

  // Level 1 is first played at the difficulty the run printed after winning level 0.
  CliResult climb =
      RunCli("run --levels 1 --player bot --seed 1 --json --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(climb.status, 0);
  const double afterFirst = json::parse(climb.out.substr(0, climb.out.find('\n')))["difficulty"];

  for (const auto& [difficulty, atLevel1] :
       {std::pair<std::string, double>{"0", 0}, {"reached", afterFirst}}) {
    const json* table = FindTable(doc, difficulty);
    ASSERT_NE(table, nullptr) << difficulty;
    ASSERT_EQ((*table)["rows"].size(), 2u);
    double winTimes[2] = {-1, -1};
    for (int level = 0; level < 2; ++level) {
      const json& row = (*table)["rows"][level];
      const double at = level == 0 ? 0 : atLevel1;
      if (difficulty == "reached") {
        EXPECT_NEAR(row["difficultyMin"].get<double>(), at, 1e-6);
      }
      CliResult direct =
          RunCli("match --level " + std::to_string(level) +
                 " --seed 1 --max-seconds 120 --player bot --json --difficulty " + std::to_string(at));
      ASSERT_EQ(direct.status, 0);
      const json match = json::parse(direct.out);
      const std::string winner = match["winner"];
      SCOPED_TRACE(difficulty + ", level " + std::to_string(level) + ": " + direct.out);
      EXPECT_EQ(row["level"], level);
      EXPECT_EQ(row["wins"], winner == "player" ? 1 : 0);
      EXPECT_EQ(row["losses"], winner == "opponent" ? 1 : 0);
      EXPECT_EQ(row["stalls"], winner == "none" ? 1 : 0);
      EXPECT_NEAR(row["medianSeconds"].get<double>(), match["matchSeconds"].get<double>(), 1e-6);
      if (winner == "player") winTimes[level] = match["matchSeconds"];
    }
    // Two points rank either the same way or the opposite way; fewer have no correlation.
    if (winTimes[0] >= 0 && winTimes[1] >= 0 && winTimes[0] != winTimes[1])
      EXPECT_EQ((*table)["spearman"], winTimes[1] > winTimes[0] ? 1.0 : -1.0);
    else
      EXPECT_TRUE((*table)["spearman"].is_null());
  }
}

TEST(BalanceToolTest, RefusesArgumentsItCannotPlay) {
  for (const char* args :
       {"--players robot", "--levels 3-1", "--difficulties hard", "--max-seconds 0", "--jobs 0"})
    EXPECT_EQ(RunBalance(args).status, 2) << args;
}

}  // namespace

/*
 * Checks the analytics log, which writes JSON lines under a Storage key, by reading the stored
 * text back and parsing it. CheckAndFixDependencies opens the log, so a test calls it before the
 * events it expects to find. Once the size limit is reached, older lines move to a second key.
 */
#include "platform/sdk/LocalAnalyticsLog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempDataFolder.h"
#include "platform/storage/Storage.h"

namespace Ostrel::Framework {
namespace {

// An absent key gives no lines, while a line that is not valid JSON throws and so fails the test.
// The ordered type keeps the keys as written, which the dump() comparison needs.
std::vector<nlohmann::ordered_json> Lines(const char* key) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream text(Storage::ReadText(key).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(LocalAnalyticsLogTest, WritesOneObjectPerLineOnlyAfterTheCheck) {
  TempDataFolder folder;
  LocalAnalyticsLog log;
  log.LogEvent("Early");  // before the check nothing is written
  AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Unavailable;
  log.CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { status = s; });
  EXPECT_EQ(status, AnalyticsDependencyStatus::Available);
  log.LogEvent("Level_finished",
               {{"Level_id", std::string("3")}, {"ratio", 0.25}, {"count", std::int64_t(9)}});
  log.SetUserProperty("Session_counter", "2");
  log.LogEvent("Bare");
  std::vector<nlohmann::ordered_json> lines = Lines(LocalAnalyticsLog::FILE_KEY);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "Level_finished");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"Level_id":"3","ratio":0.25,"count":9})");  // order and kinds kept
  EXPECT_EQ(lines[1]["property"], "Session_counter");
  EXPECT_EQ(lines[1]["value"], "2");
  EXPECT_EQ(lines[2]["params"].size(), 0u);
  for (const auto& line : lines) EXPECT_TRUE(line["time"].is_string());
}

TEST(LocalAnalyticsLogTest, AFullFileIsSetAsideAndANewOneBegins) {
  TempDataFolder folder;
  constexpr std::size_t LIMIT = 400;
  LocalAnalyticsLog log(LIMIT);
  log.CheckAndFixDependencies({});
  // Even without its time, a line is longer than 20 characters, so 20 events cannot fit in 400
  // bytes and the file must rotate.
  for (int i = 0; i < 20; ++i) log.LogEvent("E", {{"n", std::int64_t(i)}});
  EXPECT_LE(Storage::ReadText(LocalAnalyticsLog::FILE_KEY)->size(), LIMIT);
  std::vector<nlohmann::ordered_json> rotated = Lines(LocalAnalyticsLog::ROTATED_KEY);
  std::vector<nlohmann::ordered_json> current = Lines(LocalAnalyticsLog::FILE_KEY);
  ASSERT_FALSE(rotated.empty());
  ASSERT_FALSE(current.empty());
  // The newest lines are kept, in order, across the two files.
  EXPECT_EQ(current.back()["params"]["n"], 19);
  // No event is lost between the files: if the rotated one ends with 15, the current one begins
  // with 16.
  EXPECT_EQ(rotated.back()["params"]["n"].get<int>() + 1, current.front()["params"]["n"].get<int>());
}

}  // namespace
}  // namespace Ostrel::Framework

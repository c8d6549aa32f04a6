/*
 * Drives the profile command on a temporary data folder and then loads the same profile in this
 * process through User, so what the tool wrote is checked by the code that reads it. The first
 * test covers showing, setting, touching and resetting. The second kills a running touch again and
 * again and compares the stored counter with the last one the process reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "../platform/TempDataFolder.h"
#include "RunCli.h"
#include "platform/text/Log.h"
#include "profile/User.h"
#include "userdata/LocalStorage.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
namespace fs = std::filesystem;

namespace {

// The steps build on one another in one folder: the set and touch commands each load what the
// earlier ones saved, and the values read back at the end come from all of them.
TEST(ProfileCommandTest, ShowSetTouchAndReset) {
  TempDataFolder folder;
  const std::string dir = " --data-dir '" + folder.Path().string() + "'";
  CliResult show = RunCli("profile show" + dir);
  ASSERT_EQ(show.status, 0);
  Json shown = Json::parse(show.out);
  EXPECT_EQ(shown["FreeNodeChargeCount"], 2);
  EXPECT_EQ(shown["PlaySpeedPercent"], 100);
  EXPECT_FALSE(fs::exists(LocalStorage::GetFilePathFromId(User::USER_DATA_KEY)));  // showing never writes

  for (const char* set :
       {"set CurrentLevelID 14", "set SoundsMuteAll true", "set AICurrentDifficultyDelta -0.75",
        "set LevelsData '[{\"LevelID\":2,\"Difficulty\":1.5}]'"})
    EXPECT_EQ(RunCli(std::string("profile ") + set + dir).status, 0) << set;
  EXPECT_EQ(RunCli("profile touch --count 3" + dir).out,
            "SessionCounter 1\nSessionCounter 2\nSessionCounter 3\n");

  User user;
  user.Load();
  EXPECT_EQ(user.Data.CommonData->CurrentLevelID, 14);
  EXPECT_TRUE(user.Data.CommonData->SoundsMuteAll);
  // -0.75 and 1.5 have exact binary forms, so the floats can be compared for equality after going
  // through text.
  EXPECT_EQ(user.Data.CommonData->AICurrentDifficultyDelta, -0.75f);
  EXPECT_EQ(user.Data.CommonData->SessionCounter, 3);
  ASSERT_EQ(user.Data.CommonData->LevelsData.size(), 1u);
  EXPECT_EQ(user.Data.CommonData->LevelsData[0].Difficulty, 1.5f);

  // Wrong names, kinds and ranges are refused, and nothing is written.
  std::string before = *LocalStorage::LoadText(User::USER_DATA_KEY);
  // Among the ranges, 99999999999 does not fit in 32 bits and 1e40 is above the largest 32-bit
  // float, about 3.4e38. The empty entry leaves the command with no action at all.
  for (const char* bad : {"set Nope 1", "set CurrentLevelID 1.5", "set CurrentLevelID 99999999999",
                          "set SoundsMuteAll 1", "set TotalPlayTimeSeconds 1e40", "set PlaySpeedPercent fast",
                          "set LevelsData '{}'", "set LevelsData '[{\"LevelID\":\"x\"}]'",
                          "set CurrentLevelID", "frobnicate", "", "show --count 2", "touch --count -1"})
    EXPECT_EQ(RunCli(std::string("profile ") + bad + dir).status, 2) << bad;
  EXPECT_EQ(*LocalStorage::LoadText(User::USER_DATA_KEY), before);

  EXPECT_EQ(RunCli("profile reset" + dir).status, 0);
  EXPECT_TRUE(fs::is_empty(folder.Path() / "LocalStorage"));
  EXPECT_EQ(Json::parse(RunCli("profile show" + dir).out)["SessionCounter"], 0);
}

// The last "SessionCounter N" line the process finished writing, or `fallback`.
int LastReported(const fs::path& output, int fallback) {
  std::ifstream in(output);
  std::string text(std::istreambuf_iterator<char>(in), {});
  int last = fallback;
  // A kill can cut the last line short, so all after the final newline is dropped: "SessionCounter
  // 7\nSessionCoun" gives 7. With no newline nothing is left to read and the fallback stands.
  std::istringstream lines(text.substr(0, text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) last = std::stoi(line.substr(line.find(' ') + 1));
  return last;
}

TEST(ProfileCommandTest, KillingTouchAtRandomMomentsNeverLosesMoreThanTheSaveInFlight) {
  TempDataFolder folder;
  std::random_device entropy;
  unsigned seed = entropy();
  std::mt19937 random(seed);
  // The kill moments differ from run to run; the trace prints the seed with a failure.
  SCOPED_TRACE("seed " + std::to_string(seed));
  const fs::path output = folder.Path() / "touch.out";
  int known = 0;  // the counter of the last save known to be complete
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Truncated when opened, so the lines of an earlier round are not taken for this one's.
      int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execl(KORVANE_CLI, KORVANE_CLI, "profile", "touch", "--count", "100000", "--data-dir",
              folder.Path().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(5000, 120000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The count is far more than the process should reach before the kill. Ending on its own, or
    // status 127 from a failed exec, would mean that no write was interrupted, and the round would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "touch ended on its own in round " << round;

    // If the process was killed before it finished a line, the counter stored by the round before
    // is the one to hold it to.
    int reported = LastReported(output, known);
    // Set up before Load, so that messages logged while the profile is read are counted.
    RecordingLogSink log;
    User user;
    user.Load();
    // The profile file is always there and whole: no damage, no fallback to the previous copy.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "round " << round;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "round " << round;
    int stored = user.Data.CommonData->SessionCounter;
    EXPECT_GE(stored, reported) << "round " << round;
    // A counter is reported only after its save, so the kill can fall between the two: with 41
    // reported, the file may hold 41 or 42. Less would be a lost save, more a save that went
    // unreported.
    EXPECT_LE(stored, reported + 1) << "round " << round;
    known = stored;
  }
  // And the profile still counts on from where it stood.
  EXPECT_EQ(RunCli("profile touch --count 2 --data-dir '" + folder.Path().string() + "'").status, 0);
  User user;
  user.Load();
  EXPECT_EQ(user.Data.CommonData->SessionCounter, known + 2);
  // What the killed writes left behind has been cleaned up.
  for (auto& entry : fs::directory_iterator(folder.Path() / "LocalStorage"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace

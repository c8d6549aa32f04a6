// The stored profile against an encoder and decoder that share no code with the game: Python's json,
// gzip and base64 (tests/data/userdata/profile_codec.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "../platform/TempDataFolder.h"
#include "platform/text/Log.h"
#include "profile/User.h"
#include "userdata/LocalStorage.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
namespace fs = std::filesystem;

namespace {

// The status stays -1 if the pipe cannot be opened; otherwise it is what pclose returns, 0 for a
// normal exit with code 0.
struct PythonRun {
  int status = -1;
  std::string out;
};

// The command goes through a shell, so callers put single quotes around paths, and a path must not
// itself contain one. Standard error is merged into the output, so a Python traceback appears in
// the failure message of the status check.
PythonRun Python(const std::string& arguments) {
  std::string command = std::string("python3 '") + KORVANE_SOURCE_DIR +
                        "/tests/data/userdata/profile_codec.py' " + arguments + " 2>&1";
  PythonRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // Reading to the end comes first, so the child can write all its output before pclose waits for
  // it and collects its status.
  run.status = pclose(pipe);
  return run;
}

TEST(ProfileInteropTest, AProfileWrittenByStandardToolsLoads) {
  TempDataFolder folder;
  fs::path module = folder.Path() / "module.json";
  fs::create_directories(folder.Path() / "LocalStorage");
  // Another order, a key this build does not know, FreeSkipCount missing, Python's float forms.
  std::ofstream(module)
      << R"({"LevelsData": [{"LevelID": 4, "Difficulty": 0.1, "SuperChargeStartNode": true}],)"
      << R"( "CurrentLevelID": 5, "SessionCounter": 17, "AICurrentDifficultyDelta": -1.5e-05,)"
      << R"( "TotalPlayTimeSeconds": 3600.25, "SoundsMuteAll": true, "Unknown": "x"})";
  fs::path profile = folder.Path() / "LocalStorage" / "SandboxUserDataModules.dat";
  PythonRun written = Python("write '" + module.string() + "' '" + profile.string() + "'");
  ASSERT_EQ(written.status, 0) << written.out;

  // The sink is in place before Load, so that errors logged while reading are counted.
  RecordingLogSink log;
  User user;
  user.Load();
  const CommonUserData& data = *user.Data.CommonData;
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(data.CurrentLevelID, 5);
  EXPECT_EQ(data.SessionCounter, 17);
  EXPECT_EQ(data.AICurrentDifficultyDelta, -1.5e-05f);
  EXPECT_EQ(data.TotalPlayTimeSeconds, 3600.25f);
  EXPECT_TRUE(data.SoundsMuteAll);
  EXPECT_EQ(data.FreeSkipCount, 0);
  // This key is missing from the module too. Its default is 2, which shows that absent fields keep
  // their initial values and are not just zeroed.
  EXPECT_EQ(data.FreeNodeChargeCount, 2);
  ASSERT_EQ(data.LevelsData.size(), 1u);
  EXPECT_EQ(data.LevelsData[0].Difficulty, 0.1f);
  EXPECT_TRUE(data.LevelsData[0].SuperChargeStartNode);
}

TEST(ProfileInteropTest, AProfileTheGameWritesDecodesWithStandardTools) {
  TempDataFolder folder;
  User user;
  user.Load();
  CommonUserData& data = *user.Data.CommonData;
  data.CurrentLevelID = 31;
  data.TotalPlayTimeSeconds = 1234.5678f;
  data.AICurrentDifficultyDelta = 0.3f;
  data.GraphicsLow = true;
  data.LevelsData = {{1, -0.2f, false}, {30, 7.0f, true}};
  user.Save();

  PythonRun decoded = Python("read '" + LocalStorage::GetFilePathFromId(User::USER_DATA_KEY) + "'");
  ASSERT_EQ(decoded.status, 0) << decoded.out;
  Json module = Json::parse(decoded.out);
  std::vector<std::string> keys;
  // The expected names are not in alphabetical order, so this compares the order in which the game
  // wrote them.
  for (auto& [key, value] : module.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"RateUsDialogRated", "RateUsDialogShowCount", "SessionCounter",
                                      "AudioMuteAll", "SoundsMuteAll", "GraphicsLow", "TotalPlayTimeSeconds",
                                      "CurrentLevelID", "FreeNodeChargeCount", "FreeSkipCount",
                                      "PlaySpeedPercent", "AICurrentDifficultyDelta", "LevelsData"}));
  EXPECT_EQ(module["CurrentLevelID"], 31);
  EXPECT_EQ(module["GraphicsLow"], true);
  // The text is parsed as a double, and 0.3 as a double differs from 0.3f. Narrowing first asks
  // only that the written decimals lead back to the same float.
  EXPECT_EQ(static_cast<float>(module["TotalPlayTimeSeconds"].get<double>()), 1234.5678f);
  EXPECT_EQ(static_cast<float>(module["AICurrentDifficultyDelta"].get<double>()), 0.3f);
  // Floats are written in short form: -0.2f must appear as -0.2, not as its longer double
  // expansion, and 7.0f keeps its ".0".
  EXPECT_EQ(module["LevelsData"].dump(), R"([{"LevelID":1,"Difficulty":-0.2,"SuperChargeStartNode":false},)"
                                         R"({"LevelID":30,"Difficulty":7.0,"SuperChargeStartNode":true}])");
}

}  // namespace

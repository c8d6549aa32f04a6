// A match the bot plays in the real window is kept as a replay that korvane-cli replays headless to
// the same end, and that the window shows with --replay without changing a file of the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../cli/RunCli.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
  }
  return files;
}

TEST(DesktopReplayTest, AWindowMatchReplaysHeadlessToTheSameEndAndShowingItWritesNothing) {
  char pattern[] = "/tmp/korvane-replay-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path data = pattern;
  const std::string game =
      std::string("SDL_VIDEODRIVER=offscreen '") + KORVANE_GAME + "' --data-dir '" + data.string() + "' ";
  // Level 0 is over within these frames (about 11 s of match time and the result); the seed makes
  // the run repeat.
  ASSERT_EQ(std::system((game + "--seed 3 --bot --screenshot '" + (data / "bot.png").string() +
                         "' --frames 900 > /dev/null 2>&1")
                            .c_str()),
            0);
  ASSERT_TRUE(fs::is_directory(data / "Replays"));
  fs::path kept;
  for (const auto& entry : fs::directory_iterator(data / "Replays")) kept = entry.path();
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept.filename().string().find("-level0.kvr"), std::string::npos) << kept;

  // In step every second and at the end (exit status 0), with the bot's win.
  CliResult replay = RunCli("replay '" + kept.string() + "'");
  EXPECT_EQ(replay.status, 0) << replay.out;
  EXPECT_NE(replay.out.find("\"winner\":\"player\""), std::string::npos) << replay.out;

  fs::remove(data / "bot.png");
  auto before = Contents(data);
  ASSERT_EQ(std::system((game + "--replay '" + kept.string() +
                         "' --screenshot /dev/null --frames 240 > /dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_TRUE(Contents(data) == before) << "showing a replay changed the data folder";
  fs::remove_all(data);
}

TEST(DesktopReplayTest, AnUnreadableReplayIsRefusedBeforeTheWindowOpens) {
  CliResult result = RunCommandLine(std::string("'") + KORVANE_GAME + "' --replay /nonexistent/match.kvr");
  EXPECT_EQ(result.status, 1);
}

}  // namespace

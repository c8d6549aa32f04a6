/*
 * Records matches with the match command and plays the files back with replay, which must print
 * the same summary. The other tests spoil a good recording, either in its raw bytes or by decoding
 * its events, changing one and writing them again, and check the status and message that follow.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/FileText.h"
#include "RunCli.h"
#include "gameplay/MatchRecord.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Standard error as well, for the messages.
CliResult RunCliWithErrors(const std::string& arguments) {
  return RunCommandLine(std::string("( '") + KORVANE_CLI + "' " + arguments + " 2>&1 )");
}

// Gives each test a folder of its own and removes it with all its files afterwards, also when an
// ASSERT ends the test early.
class ReplayCommandTest : public ::testing::Test {
 protected:
  ReplayCommandTest() {
    // A writable array, because mkdtemp puts the chosen name in place of the X's.
    char pattern[] = "/tmp/korvane-replay-cli-XXXXXX";
    if (mkdtemp(pattern)) Folder = pattern;
  }
  ~ReplayCommandTest() override { fs::remove_all(Folder); }
  fs::path Folder;
};

TEST_F(ReplayCommandTest, AReplayPrintsTheSummaryOfTheMatchItRecorded) {
  const fs::path file = Folder / "match.kvr";
  CliResult match = RunCli("match --level 7 --seed 4 --json --record '" + file.string() + "'");
  ASSERT_EQ(match.status, 0);
  CliResult replay = RunCli("replay '" + file.string() + "'");
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(replay.out, match.out);
  // Without --seed the match's seed is a new one, and the record keeps it.
  const fs::path unseeded = Folder / "unseeded.kvr";
  // Run without a seed, so a second match could differ; the replay can equal this output only by
  // taking the seed from the file.
  CliResult fresh = RunCli("match --level 7 --json --record '" + unseeded.string() + "'");
  ASSERT_EQ(fresh.status, 0);
  EXPECT_EQ(RunCli("replay '" + unseeded.string() + "'").out, fresh.out);
}

TEST_F(ReplayCommandTest, DamagedTruncatedAndMissingFilesFailWithAMessage) {
  const fs::path file = Folder / "match.kvr";
  ASSERT_EQ(RunCli("match --level 2 --seed 1 --record '" + file.string() + "'").status, 0);
  const std::string bytes = FileText(file);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2), "damaged"},
      {"header only", bytes.substr(0, 9), "cut off"},
      {"empty", "", "not a replay file"},
      {"a byte changed",
       bytes.substr(0, bytes.size() - 6) + char(bytes[bytes.size() - 6] ^ 1) + bytes.substr(bytes.size() - 5),
       "damaged"},
  };
  for (const Case& c : cases) {
    Write(Folder / "bad.kvr", c.bytes);
    CliResult result = RunCliWithErrors("replay '" + (Folder / "bad.kvr").string() + "'");
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << c.name << ": " << result.out;
  }
  CliResult missing = RunCliWithErrors("replay '" + (Folder / "none.kvr").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("cannot be opened"), std::string::npos) << missing.out;
  EXPECT_EQ(RunCli("replay").status, 2);
}

// One step of the record changed: the tool exits 1 naming the first check after it.
TEST_F(ReplayCommandTest, AReplayOutOfStepExitsOneNamingTheFrame) {
  using namespace Ostrel::Game;
  const fs::path file = Folder / "match.kvr";
  ASSERT_EQ(RunCli("match --level 12 --seed 5 --record '" + file.string() + "'").status, 0);
  MatchRecord record = MatchRecord::ReadFile(file.string());
  std::vector<MatchEvent> events;
  MatchEventReader reader(record.Events);
  // All events are copied out before Events is cleared, because the writer below fills that same
  // buffer again.
  for (MatchEvent e; reader.Next(e);) events.push_back(e);
  record.Events.clear();
  MatchEventWriter writer(record.Events);
  long ticks = 0, expected = -1;
  for (MatchEvent e : events) {
    // ticks counts only Tick events, as the kind is tested first. The 100th has its step tripled;
    // the rest are written back as they were.
    if (e.Kind == MatchEventKind::Tick && ++ticks == 100) e.Step *= 3;
    // The first checksum at or after the changed tick is where the replay must notice: if it
    // follows tick 120, expected is 120. Later ones leave it alone, as it is no longer negative.
    if (e.Kind == MatchEventKind::Checksum && ticks >= 100 && expected < 0) expected = ticks;
    writer.Write(e);
  }
  // Without a checksum after the change nothing could be noticed, so the match must have lasted
  // long enough to hold one.
  ASSERT_GT(expected, 0);
  const fs::path changed = Folder / "changed.kvr";
  record.WriteFile(changed.string());
  CliResult result = RunCliWithErrors("replay '" + changed.string() + "'");
  EXPECT_EQ(result.status, 1);
  // The space after the number keeps frame 120 from also matching 1200.
  EXPECT_NE(result.out.find("out of step at frame " + std::to_string(expected) + " "), std::string::npos)
      << result.out;
}

}  // namespace

/*
 * Reads one match record, plays it again in a fresh world and prints the summary, even when the
 * replay has fallen out of step. In that case the mismatch follows on stderr and the status is 1;
 * an exception while reading or playing also gives 1, but without a summary.
 */
#include "cli/ReplayCommand.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "gameplay/MatchRecord.h"
#include "harness/LevelWorld.h"
#include "harness/MatchRun.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

int RunReplayCommand(CliArgs& args) {
  std::vector<std::string> files = args.Positional();
  args.RejectUnknown();
  if (files.size() != 1) throw UsageError("replay takes one record file");
  const std::string& file = files.front();
  Framework::Log::SetStderrLevel(Framework::LogLevel::Warning);
  ReplaySummary replay;
  Framework::Json level;
  try {
    MatchRecord record = MatchRecord::ReadFile(file);
    // The level stays null in the summary when the record carries a level entry of its own.
    if (record.LevelEntry.empty()) level = record.LevelNumber;
    LevelWorld world;
    replay = ReplayMatch(world, record);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-cli replay: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", replay.summary.ToJson(level).dump().c_str());
  if (replay.mismatch) {
    std::fprintf(stderr, "korvane-cli replay: %s: out of step at frame %ld (%.3f s of match time): %s\n",
                 file.c_str(), replay.mismatch->Frame, replay.mismatch->MatchSeconds,
                 replay.mismatch->What.c_str());
    return 1;
  }
  return 0;
}

}  // namespace Ostrel::Game

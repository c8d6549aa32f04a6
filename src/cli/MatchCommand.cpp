/*
 * Plays one level from start to result without a window. Options are read and checked first, so
 * their UsageErrors stay outside the try block and reach RunCliCommand as status 2, while an
 * exception from loading, playing or recording is caught here and gives status 1. The summary is
 * filled inside the block and printed after it, when the world and the match are already gone.
 */
#include "cli/MatchCommand.h"

#include <cstdio>
#include <optional>
#include <string>

#include "gameplay/MatchRecorder.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"
#include "harness/MatchRun.h"
#include "platform/math/Random.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

int RunMatchCommand(CliArgs& args) {
  // The limits are those of int, so the cast to int below keeps the value.
  auto level = args.Integer("--level", -2147483647LL - 1, 2147483647LL);
  auto seed = args.Integer("--seed", 0, 4294967295LL);
  double dt = args.Number("--dt").value_or(1.0 / 60.0);
  double maxSeconds = args.Number("--max-seconds").value_or(600);
  double speed = args.Number("--speed").value_or(1);
  std::string player = args.Value("--player").value_or("bot");
  double difficulty = args.Number("--difficulty").value_or(0);
  // Stays optional so that leaving it out remains distinct from --delay 0.
  std::optional<double> delay = args.Number("--delay");
  bool json = args.Flag("--json");
  std::optional<std::string> recordFile = args.Value("--record");
  args.RejectUnknown();
  if (!level) throw UsageError("--level is required");
  if (!(dt > 0 && dt <= 1)) throw UsageError("--dt must be above 0 and at most 1");
  if (!(maxSeconds > 0 && maxSeconds <= 86400))
    throw UsageError("--max-seconds must be above 0 and at most 86400");
  if (!(speed > 0 && speed <= 100)) throw UsageError("--speed must be above 0 and at most 100");
  if (player != "bot" && player != "idle") throw UsageError("--player must be bot or idle");
  if (delay && !(*delay >= 0 && *delay <= 86400))
    throw UsageError("--delay must be at least 0 and at most 86400");
  if (delay && player != "bot") throw UsageError("--delay applies to --player bot only");
  // The shared generator and the match's own stream get the same seed; without --seed neither is
  // set here.
  if (seed) Framework::Random::InitState(std::uint32_t(*seed));
  Framework::Log::SetStderrLevel(Framework::LogLevel::Warning);

  MatchSummary result;
  try {
    LevelWorld world;
    MatchRecorder recorder;  // outlives the match, which hands it every step
    // The match's stream starts from the seed given, so `--seed S` names the match a record keeps.
    std::optional<std::uint32_t> matchSeed;
    if (seed) matchSeed = std::uint32_t(*seed);
    // Declared after the world and the recorder, so it is destroyed before both.
    HeadlessMatch match(world, int(*level), float(difficulty), matchSeed);
    MatchRunOptions options;
    options.dt = dt;
    options.maxSeconds = maxSeconds;
    options.speed = speed;
    options.bot = player == "bot";
    options.delay = delay;
    result = RunMatch(match, options, recordFile ? &recorder : nullptr);
    // Written before anything is printed, so a write that throws leaves no summary on stdout, just
    // the error and status 1.
    if (recordFile) recorder.Record().WriteFile(*recordFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-cli match: level %lld: %s\n", *level, e.what());
    return 1;
  }

  if (json) {
    std::printf("%s\n", result.ToJson(*level).dump().c_str());
  } else {
    std::printf("level %lld: winner %s after %.1f s of match time (%ld frames)\n", *level,
                result.winner.c_str(), result.matchSeconds, result.frames);
    for (const auto& [agent, count] : result.captures)
      std::printf("  captures by %s: %d\n", agent.c_str(), count);
    std::printf("  packets launched: %zu, strokes: %d\n", result.packets, result.strokes);
  }
  return 0;
}

}  // namespace Ostrel::Game

#include "cli/MatchCommand.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "gameplay/LevelPlayer.h"
#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"
#include "platform/assets/JsonFields.h"
#include "platform/math/Random.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

namespace {

struct MatchResult {
  std::string winner = "none";
  double matchSeconds = 0;
  long frames = 0;
  std::map<std::string, int> captures;
  std::size_t packets = 0;
  int strokes = 0;
};

}  // namespace

int RunMatchCommand(CliArgs& args) {
  auto level = args.Integer("--level", -2147483647LL - 1, 2147483647LL);
  auto seed = args.Integer("--seed", 0, 4294967295LL);
  double dt = args.Number("--dt").value_or(1.0 / 60.0);
  double maxSeconds = args.Number("--max-seconds").value_or(600);
  double speed = args.Number("--speed").value_or(1);
  std::string player = args.Value("--player").value_or("bot");
  double difficulty = args.Number("--difficulty").value_or(0);
  std::optional<double> delay = args.Number("--delay");
  bool json = args.Flag("--json");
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
  if (seed) Framework::Random::InitState(std::uint32_t(*seed));
  Framework::Log::SetStderrLevel(Framework::LogLevel::Warning);

  MatchResult result;
  try {
    LevelWorld world;
    HeadlessMatch match(world, int(*level), float(difficulty));
    Graph& graph = match.Graph();
    graph.NodeOwnershipChanged.Subscribe([&](Node*, Node*, const AgentSettingsID&,
                                             const AgentSettingsID& now) { ++result.captures[now.GetID()]; });
    std::unordered_set<std::uint64_t> flights;
    const long maxFrames = long(maxSeconds / (dt * speed)) + 1;
    for (long frame = 0; frame < maxFrames && !match.Player().Finished; ++frame) {
      float matchDt = float(dt * speed);
      // A newcomer's first drag comes late: the bot stays still until the delay has passed.
      bool botPlays = player == "bot" && (!delay || result.matchSeconds >= *delay - 1e-6);
      match.Frame(float(dt), matchDt, botPlays);
      result.matchSeconds += matchDt;
      result.frames = frame + 1;
      for (const Node* node : graph.Nodes())
        for (const EdgeRunner* runner : node->EdgeRunners()) flights.insert(runner->FlightId());
    }
    result.packets = flights.size();
    result.strokes = match.Bot().Strokes();
    if (match.Player().Finished) result.winner = match.Player().PlayerWon ? "player" : "opponent";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-cli match: level %lld: %s\n", *level, e.what());
    return 1;
  }

  if (json) {
    Framework::Json out = Framework::Json::object();
    out["level"] = *level;
    out["winner"] = result.winner;
    out["matchSeconds"] = result.matchSeconds;
    out["frames"] = result.frames;
    out["captures"] = result.captures;
    out["packets"] = result.packets;
    out["strokes"] = result.strokes;
    std::printf("%s\n", out.dump().c_str());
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

/*
 * Plays a match frame by frame, live or from a record, and gathers the result in a MatchSummary.
 * RunMatch drives a HeadlessMatch with the bot or idle, while ReplayMatch lets a MatchReplayer
 * step the match between engine frames. Both use a MatchCounter, which hears captures through the
 * graph's event but has to be called after every tick to see the packets, and once at the end for
 * the winner.
 */
#include "harness/MatchRun.h"

#include <unordered_set>

#include "gameplay/LevelPlayer.h"
#include "gameplay/MatchRecord.h"
#include "gameplay/MatchRecorder.h"
#include "gameplay/PlayerController.h"
#include "graph/EdgeRunner.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"

namespace Ostrel::Game {

namespace {

// Counts captures per new owner and the packets launched, as the summary reports them.
class MatchCounter {
 public:
  // The subscription captures this object, so the counter is not copyable and must go before the
  // graph does; both callers declare it after the match is there.
  MatchCounter(Graph& graph, MatchSummary& summary) : m_Graph(graph), m_Summary(summary) {
    m_Token = graph.NodeOwnershipChanged.Subscribe(
        [this](Node*, Node*, const AgentSettingsID&, const AgentSettingsID& now) {
          ++m_Summary.captures[now.GetID()];
        });
  }
  ~MatchCounter() { m_Graph.NodeOwnershipChanged.Unsubscribe(m_Token); }
  MatchCounter(const MatchCounter&) = delete;
  MatchCounter& operator=(const MatchCounter&) = delete;

  void AfterTick() {
    // The set keeps each flight id once: a packet seen after ticks 5, 6 and 7 still counts as one.
    for (const Node* node : m_Graph.Nodes())
      for (const EdgeRunner* runner : node->EdgeRunners()) m_Flights.insert(runner->FlightId());
  }
  void Finish(const LevelPlayer& player) {
    m_Summary.packets = m_Flights.size();
    // An unfinished match, stopped by the time limit, keeps the default "none".
    if (player.Finished) m_Summary.winner = player.PlayerWon ? "player" : "opponent";
  }

 private:
  Graph& m_Graph;
  MatchSummary& m_Summary;
  int m_Token = 0;
  std::unordered_set<std::uint64_t> m_Flights;
};

}  // namespace

Framework::Json MatchSummary::ToJson(const Framework::Json& level) const {
  Framework::Json out = Framework::Json::object();
  out["level"] = level;
  out["winner"] = winner;
  out["matchSeconds"] = matchSeconds;
  out["frames"] = frames;
  out["captures"] = captures;
  out["packets"] = packets;
  out["strokes"] = strokes;
  return out;
}

MatchSummary RunMatch(HeadlessMatch& match, const MatchRunOptions& options, MatchRecorder* recorder) {
  MatchSummary result;
  if (recorder) match.Record(*recorder);
  MatchCounter counter(match.Graph(), result);
  // A limit of 10 seconds with dt 0.5 and speed 2 gives 10 / 1 + 1 = 11 frames; the extra one
  // makes up for the truncation. Both dt and speed must be above zero.
  const long maxFrames = long(options.maxSeconds / (options.dt * options.speed)) + 1;
  for (long frame = 0; frame < maxFrames && !match.Player().Finished; ++frame) {
    // Speed scales the match tick alone; the engine frame keeps the plain dt.
    float matchDt = float(options.dt * options.speed);
    // A newcomer's first drag comes late: the bot stays still until the delay has passed.
    bool botPlays = options.bot && (!options.delay || result.matchSeconds >= *options.delay - 1e-6);
    match.Frame(float(options.dt), matchDt, botPlays);
    // The sum gathers rounding from the float steps, which is why the delay check above allows
    // 1e-6.
    result.matchSeconds += matchDt;
    result.frames = frame + 1;
    counter.AfterTick();
  }
  counter.Finish(match.Player());
  result.strokes = match.Bot().Strokes();
  if (recorder) recorder->Finish();
  return result;
}

ReplaySummary ReplayMatch(LevelWorld& world, const MatchRecord& record) {
  ReplaySummary out;
  HeadlessMatch match(world, record);
  MatchReplayer replayer(record, match.Player(), &match.Controller(), &world.Loader());
  MatchCounter counter(match.Graph(), out.summary);
  for (;;) {
    // The engine frame comes before the step, as in the match that was recorded; it reads no pointer.
    match.EngineFrame(1.f / 60, false);
    bool more = replayer.Step();
    out.summary.matchSeconds = replayer.MatchSeconds();
    out.summary.frames = replayer.Frame();
    counter.AfterTick();
    // Tested only after the summary and the counter are updated, so the last step is counted too.
    if (!more) break;
  }
  counter.Finish(match.Player());
  out.summary.strokes = replayer.Strokes();
  out.mismatch = replayer.Mismatch();
  return out;
}

}  // namespace Ostrel::Game

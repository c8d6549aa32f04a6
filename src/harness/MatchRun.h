#pragma once
// A headless match played to its end and summed up: by the bot (or idle) on a HeadlessMatch, as
// korvane-cli match plays it, optionally recorded; or a match record played again. Both give the
// same summary, so a replay can be checked against the match it came from.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "gameplay/MatchReplayer.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Game {

class HeadlessMatch;
class LevelWorld;
class MatchRecorder;
struct MatchRecord;

struct MatchSummary {
  std::string winner = "none";
  double matchSeconds = 0;
  long frames = 0;
  std::map<std::string, int> captures;
  std::size_t packets = 0;
  int strokes = 0;

  // korvane-cli match --json's object; `level` is null for a board named by its entry.
  Framework::Json ToJson(const Framework::Json& level) const;
};

struct MatchRunOptions {
  double dt = 1.0 / 60.0;
  double maxSeconds = 600;
  double speed = 1;
  bool bot = true;
  std::optional<double> delay;  // match seconds before the bot's first order
};

// Plays `match` until it ends or maxSeconds of match time have passed; records it into `recorder`
// when one is given (the record is complete when this returns).
MatchSummary RunMatch(HeadlessMatch& match, const MatchRunOptions& options, MatchRecorder* recorder);

struct ReplaySummary {
  MatchSummary summary;
  std::optional<ReplayMismatch> mismatch;
};

// Plays `record` again headless in `world`. Throws MatchRecordError when its level or difficulty
// record cannot be read.
ReplaySummary ReplayMatch(LevelWorld& world, const MatchRecord& record);

}  // namespace Ostrel::Game

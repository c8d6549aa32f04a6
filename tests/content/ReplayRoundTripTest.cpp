// A match recorded headless and played again from its record ends the same: every catalogue level
// and a few endless ones, played by the bot on the shipped content. A replay that runs out of step
// (a changed input, a changed seed) is caught at the first check after the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/MatchRecord.h"
#include "gameplay/MatchRecorder.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"
#include "harness/MatchRun.h"
#include "levels/LevelLoader.h"
#include "platform/math/Random.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {
namespace {

// Twice the window's step keeps the suite quick; the step size is recorded like any other input.
MatchRunOptions Options() {
  MatchRunOptions options;
  options.dt = 1.0 / 30;
  options.maxSeconds = 240;
  return options;
}

MatchRecord Record(int level, std::uint32_t seed, MatchSummary& summary) {
  LevelWorld world;
  MatchRecorder recorder;
  HeadlessMatch match(world, level, 0, seed);
  summary = RunMatch(match, Options(), &recorder);
  EXPECT_TRUE(recorder.Ended());
  return recorder.Record();
}

ReplaySummary Replay(const MatchRecord& record) {
  LevelWorld world;
  // Through the file format, as a kept replay is read.
  return ReplayMatch(world, MatchRecord::Decode(record.Encode(), "replay"));
}

TEST(ReplayRoundTripTest, EveryCatalogueLevelAndFiveEndlessOnesReplayToTheSameEnd) {
  Framework::RecordingLogSink quiet;
  int catalogue = 0;
  {
    LevelWorld world;
    catalogue = world.Loader().LevelCount();
  }
  ASSERT_GT(catalogue, 0);
  std::vector<int> levels;
  for (int level = 0; level < catalogue; ++level) levels.push_back(level);
  for (int endless : {catalogue, catalogue + 17, 100, 523, 4096}) levels.push_back(endless);
  for (int level : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    MatchSummary played;
    MatchRecord record = Record(level, std::uint32_t(level) * 7 + 1, played);
    ReplaySummary replayed = Replay(record);
    EXPECT_FALSE(replayed.mismatch) << replayed.mismatch->What << " at frame " << replayed.mismatch->Frame;
    EXPECT_EQ(replayed.summary.winner, played.winner);
    EXPECT_EQ(replayed.summary.matchSeconds, played.matchSeconds);
    EXPECT_EQ(replayed.summary.frames, played.frames);
    EXPECT_EQ(replayed.summary.captures, played.captures);
    EXPECT_EQ(replayed.summary.packets, played.packets);
  }
}

std::vector<MatchEvent> Events(const MatchRecord& record) {
  std::vector<MatchEvent> events;
  MatchEventReader reader(record.Events);
  for (MatchEvent e; reader.Next(e);) events.push_back(e);
  return events;
}

void Write(MatchRecord& record, const std::vector<MatchEvent>& events) {
  record.Events.clear();
  MatchEventWriter writer(record.Events);
  for (const MatchEvent& e : events) writer.Write(e);
}

// The frame of the first check recorded after event `index`: where a change there must show.
long FirstCheckAfter(const std::vector<MatchEvent>& events, std::size_t index) {
  long frame = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].Kind == MatchEventKind::Tick) ++frame;
    if (i > index && (events[i].Kind == MatchEventKind::Checksum)) return frame;
  }
  return -1;
}

TEST(ReplayRoundTripTest, AChangedInputIsCaughtAtTheFirstCheckAfterIt) {
  Framework::RecordingLogSink quiet;
  MatchSummary played;
  const MatchRecord original = Record(12, 5, played);
  const std::vector<MatchEvent> events = Events(original);

  struct Case {
    const char* name;
    // Changes one event and returns its index.
    std::size_t (*change)(std::vector<MatchEvent>&);
  } cases[] = {
      {"a longer step",
       [](std::vector<MatchEvent>& e) {
         std::size_t ticks = 0;
         for (std::size_t i = 0; i < e.size(); ++i)
           if (e[i].Kind == MatchEventKind::Tick && ++ticks == 200) {
             e[i].Step *= 2;
             return i;
           }
         return e.size();
       }},
      {"a stroke's release dropped (its orders are never given)",
       [](std::vector<MatchEvent>& e) {
         for (std::size_t i = 0; i < e.size(); ++i)
           if (e[i].Kind == MatchEventKind::PointerUp) {
             // The pointer stays where it was instead: the stroke goes on as a hold.
             for (std::size_t j = i; j-- > 0;)
               if (e[j].Kind == MatchEventKind::PointerDown) {
                 e[i] = e[j];
                 break;
               }
             return i;
           }
         return e.size();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MatchEvent> changed = events;
    std::size_t at = c.change(changed);
    ASSERT_LT(at, changed.size());
    MatchRecord record = original;
    Write(record, changed);
    ReplaySummary replayed = Replay(record);
    ASSERT_TRUE(replayed.mismatch);
    EXPECT_EQ(replayed.mismatch->Frame, FirstCheckAfter(changed, at));
    EXPECT_NE(replayed.mismatch->What.find("checksum"), std::string::npos) << replayed.mismatch->What;
  }

  // Another seed (the opponents' moves differ), or the start nodes charged: the match the record
  // names is another one.
  MatchRecord reseeded = original;
  reseeded.Seed += 1;
  MatchRecord charged = original;
  charged.ChargeStartNodes = true;
  for (const MatchRecord* record : {&reseeded, &charged}) {
    ReplaySummary replayed = Replay(*record);
    ASSERT_TRUE(replayed.mismatch);
    EXPECT_LE(replayed.mismatch->Frame, FirstCheckAfter(events, 0) + 30 * 10);
  }
  EXPECT_EQ(Replay(charged).mismatch->Frame, FirstCheckAfter(events, 0));
}

}  // namespace
}  // namespace Ostrel::Game

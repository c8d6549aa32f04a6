/*
 * Checks that a recorded match survives encoding to bytes and decoding, and that bytes which
 * cannot be replayed are refused with a MatchRecordError. All tests but the last start from one
 * sample record, alter either its fields or its encoded bytes, and look at what Decode returns or
 * throws. Events are written as bytes into the record by MatchEventWriter and read back one at a
 * time by MatchEventReader. The last test drives MatchRecorder directly and counts allocations.
 */
#include "gameplay/MatchRecord.h"

#include "../platform/AllocationCounter.h"
#include "gameplay/MatchRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel::Game {
namespace {

MatchRecord SmallRecord() {
  MatchRecord record;
  record.GameVersion = MatchRecord::ThisGameVersion();
  record.Platform = MatchRecord::ThisPlatform();
  record.LevelNumber = -7;
  record.LevelEntry = R"({"Template":"Levels/Diamond"})";
  record.ChargeStartNodes = true;
  record.Difficulty = 0.25f;
  record.DifficultyRecord = R"({"ReactionSpeedModifier":[1,2]})";
  // Above 2147483647, the largest signed 32-bit value, so a seed read back as signed would not
  // match.
  record.Seed = 4000000000u;
  record.ScreenSize = {540, 960};
  MatchEventWriter events(record.Events);
  events.Simple(MatchEventKind::Play);
  events.Speed(1.5f);
  events.PointerDown({1.25f, -3.5f}, 12.5f);
  events.Tick(1.f / 60);
  // The same step as the tick before, so it takes the short form; the 1/30 tick further down
  // differs and needs its step written out.
  events.Tick(1.f / 60);
  events.Simple(MatchEventKind::PointerUp);
  events.Tick(1.f / 30);
  events.Checksum(0xDEADBEEFu);
  events.Simple(MatchEventKind::ChargeNodes);
  events.End(MatchOutcome::PlayerWon);
  return record;
}

// Returns the refusal text, or an empty string when the bytes decode. Exceptions of other types
// pass through and fail the calling test.
std::string Message(const std::string& bytes) {
  try {
    MatchRecord::Decode(bytes, "r.kvr");
  } catch (const MatchRecordError& e) {
    return e.what();
  }
  return "";
}

TEST(MatchRecordTest, ARecordReadsBackAsWritten) {
  MatchRecord written = SmallRecord();
  MatchRecord read = MatchRecord::Decode(written.Encode(), "r.kvr");
  EXPECT_EQ(read.GameVersion, written.GameVersion);
  EXPECT_EQ(read.Platform, written.Platform);
  EXPECT_EQ(read.LevelNumber, -7);
  EXPECT_EQ(read.LevelEntry, written.LevelEntry);
  EXPECT_TRUE(read.ChargeStartNodes);
  EXPECT_EQ(read.Difficulty, 0.25f);
  EXPECT_EQ(read.DifficultyRecord, written.DifficultyRecord);
  EXPECT_EQ(read.Seed, 4000000000u);
  EXPECT_EQ(read.ScreenSize.x, 540);
  EXPECT_EQ(read.Events, written.Events);

  std::vector<MatchEvent> events;
  MatchEventReader reader(read.Events);
  for (MatchEvent e; reader.Next(e);) events.push_back(e);
  // An assertion that stops the test, because the indexes below would otherwise read past the end
  // of the vector.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[1].Step, 1.5f);
  EXPECT_EQ(events[2].Point.x, 1.25f);
  EXPECT_EQ(events[2].Point.y, -3.5f);
  EXPECT_EQ(events[2].Now, 12.5f);
  // A repeated step is one byte in the file and a full step once read.
  EXPECT_EQ(events[4].Kind, MatchEventKind::Tick);
  EXPECT_EQ(events[4].Step, 1.f / 60);
  EXPECT_EQ(events[6].Step, 1.f / 30);
  EXPECT_EQ(events[7].Value, 0xDEADBEEFu);
  EXPECT_EQ(events[9].Kind, MatchEventKind::End);
  EXPECT_EQ(MatchOutcome(events[9].Value), MatchOutcome::PlayerWon);
}

// Another format, simulation or platform would play another match: refused, saying which.
TEST(MatchRecordTest, RecordsOfOtherVersionsAndPlatformsAreRefusedByName) {
  struct Case {
    const char* name;
    void (*change)(MatchRecord&);
    const char* message;
  } cases[] = {
      {"newer format", [](MatchRecord& r) { r.FormatVersion = MatchRecord::FORMAT_VERSION + 1; },
       "replay format 2, this build reads format 1"},
      {"other simulation", [](MatchRecord& r) { r.SimulationVersion = MatchRecord::SIMULATION_VERSION + 1; },
       "recorded with simulation version 2"},
      {"other platform", [](MatchRecord& r) { r.Platform = "android-arm64-libc++"; },
       "recorded on android-arm64-libc++, this build runs on"},
  };
  for (const Case& c : cases) {
    // The change is made before encoding, so the bytes are well formed and the changed field is
    // the only reason to refuse them.
    MatchRecord record = SmallRecord();
    c.change(record);
    EXPECT_NE(Message(record.Encode()).find(c.message), std::string::npos)
        << c.name << ": " << Message(record.Encode());
  }
  EXPECT_EQ(Message("PK\x03\x04 a zip file"), "r.kvr: not a replay file");
}

// Cut anywhere or with any byte changed, a file is read whole or refused with MatchRecordError;
// nothing else escapes and nothing is half read.
TEST(MatchRecordTest, DamagedOrTruncatedFilesFailWithAClearError) {
  const std::string bytes = SmallRecord().Encode();
  // Starts with the empty file and stops one byte short of the whole one. An empty message would
  // mean that a shortened file was accepted.
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_NE(Message(bytes.substr(0, length)), "") << "cut at " << length;
  EXPECT_NE(Message(bytes.substr(0, 20)).find("cut off"), std::string::npos) << Message(bytes.substr(0, 20));
  EXPECT_NE(Message(bytes.substr(0, bytes.size() - 3)).find("damaged"), std::string::npos);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    // XOR with a nonzero mask guarantees a different byte: 0x00 becomes 0x5A, and 0x5A becomes
    // 0x00.
    changed[at] = char(changed[at] ^ 0x5A);
    try {
      MatchRecord::Decode(changed, "r.kvr");
    } catch (const MatchRecordError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "byte " << at << ": " << e.what();
    }
  }
}

TEST(MatchRecordTest, BrokenEventsAreFoundWhenTheFileIsRead) {
  // 0x63 is 99, the number the first message gives. In the third case PointerDown has three bytes
  // where a point and a time belong, and in the fourth End lacks its outcome.
  struct Case {
    std::vector<std::uint8_t> events;
    const char* message;
  } cases[] = {
      {{0x63}, "an unknown event 99 at byte 0"},
      {{std::uint8_t(MatchEventKind::TickSame)}, "a repeated step with none before, at byte 0"},
      {{std::uint8_t(MatchEventKind::Play), std::uint8_t(MatchEventKind::PointerDown), 1, 2, 3},
       "cut off at byte 2"},
      {{std::uint8_t(MatchEventKind::End)}, "an event cut off at byte 0"},
      {{std::uint8_t(MatchEventKind::End), 7}, "an unknown outcome at byte 0"},
  };
  for (const Case& c : cases) {
    MatchRecord record = SmallRecord();
    record.Events = c.events;
    std::string message = Message(record.Encode());
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix
    // check.
    EXPECT_EQ(message.rfind("r.kvr: damaged", 0), 0u) << message;
  }
}

// The window records every match: ten minutes of steps and a busy pointer fit in the space the
// recorder reserves, so a tick never waits for a vector to grow.
TEST(MatchRecordTest, RecordingTenMinutesOfAMatchAllocatesNothing) {
  MatchRecorder recorder;
  recorder.Begin(MatchRecord{});
  long allocations = 0;
  {
    // Counting starts after Begin, so space reserved up to then is left out. The count is copied
    // out before the checks run, which may allocate themselves.
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
      if (frame % 3 == 0) recorder.PointerDown({float(frame % 97), 2}, float(frame) / 60);
      if (frame % 90 == 0) recorder.PointerUp();
      // Alternating steps never equal the one before, so no tick can use the one-byte form. The
      // 36000 ticks therefore take the larger encoding, along with 12000 presses and 400 releases.
      recorder.BeforeTick(frame % 2 ? 1.f / 60 : 1.f / 59);
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // 18000 steps of each length: 300 s plus about 305.08 s.
  EXPECT_NEAR(recorder.MatchSeconds(), 18000.0 / 60 + 18000.0 / 59, 1e-3);
}

}  // namespace
}  // namespace Ostrel::Game

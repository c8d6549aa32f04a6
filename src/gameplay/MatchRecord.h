#pragma once
// What decides a match, kept so that it can be played again to the same end: the level (a catalogue
// number, or the entry of a generated or file-named one), the difficulty and its record, the seed of
// the match's random stream, the screen size, and the events in the order they reached the match:
// the steps given to LevelPlayer::Tick, the pointer where it met the board after the interface took
// its share, play, pause and speed changes, the start nodes' charge, and a checksum of the graph
// every second of match time.
//
// The file: an uncompressed header ("KVRP", the format version, the simulation version, the game
// version and the platform), then one gzip member with the rest. A file of a newer format, of
// another simulation version or of another platform's simulation (the standard library's
// distributions and sines differ) is refused with MatchRecordError naming both sides, as is a damaged
// or truncated file; nothing of it is ever half read.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Ostrel::Game {

class MatchRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class MatchEventKind : std::uint8_t {
  Tick = 1,         // the step given to LevelPlayer::Tick
  TickSame = 2,     // a step equal to the one before (most frames): one byte
  PointerDown = 3,  // the pointer pressed or held on the board: plane point and the real time
  PointerUp = 4,    // released
  Play = 5,
  Pause = 6,
  Speed = 7,        // the speed slider's factor
  ChargeNodes = 8,  // the start nodes charged after the level was loaded
  Checksum = 9,     // the graph's checksum after the step that crossed a whole second
  End = 10,         // the match ended: the outcome
};

enum class MatchOutcome : std::uint8_t { None = 0, PlayerWon = 1, OpponentWon = 2 };

struct MatchEvent {
  MatchEventKind Kind = MatchEventKind::Tick;
  float Step = 0;            // Tick (TickSame decodes to a Tick with the step repeated), Speed
  Framework::Vector2 Point;  // PointerDown
  float Now = 0;             // PointerDown: the real time the press came at (double taps)
  std::uint32_t Value = 0;   // Checksum; End: the outcome
};

struct MatchRecord {
  static constexpr std::uint8_t FORMAT_VERSION = 1;
  // Raised whenever a change to the rules makes an old record play differently.
  static constexpr std::uint16_t SIMULATION_VERSION = 1;

  // Header.
  std::uint8_t FormatVersion = FORMAT_VERSION;
  std::uint16_t SimulationVersion = SIMULATION_VERSION;
  std::string GameVersion;
  std::string Platform;

  // The level: a number is loaded as the game loads it; LevelEntry, when not empty, is the JSON of
  // a catalogue entry ({"GeneratorSetup": {...}} with its seed, or {"Template": "..."}) and wins.
  int LevelNumber = 0;
  std::string LevelEntry;
  bool ChargeStartNodes = false;
  float Difficulty = 0;
  // The difficulty record as JSON (AIDifficultySettings' fields); empty: its defaults.
  std::string DifficultyRecord;
  std::uint32_t Seed = 0;
  Framework::Vector2 ScreenSize;

  // The encoded events (see MatchEventReader); MatchRecorder writes them.
  std::vector<std::uint8_t> Events;

  // This build's game version and platform, as a new record names them.
  static std::string ThisGameVersion();
  static std::string ThisPlatform();

  std::string Encode() const;
  // Throws MatchRecordError; `source` names the file in messages.
  static MatchRecord Decode(std::string_view bytes, const std::string& source);
  static MatchRecord ReadFile(const std::string& path);
  // Atomic: a temporary file beside it, renamed over. Throws MatchRecordError.
  void WriteFile(const std::string& path) const;
};

// Appends events to a record's stream. Reserve space up front, and a match's events cost a few bytes
// of a vector that has room.
class MatchEventWriter {
 public:
  explicit MatchEventWriter(std::vector<std::uint8_t>& out) : m_Out(&out) {}
  void Tick(float step);
  void PointerDown(Framework::Vector2 point, float now);
  void Simple(MatchEventKind kind);  // PointerUp, Play, Pause, ChargeNodes
  void Speed(float factor);
  void Checksum(std::uint32_t checksum);
  void End(MatchOutcome outcome);
  // An event as the reader gives it back (a Tick repeating the last step is written short again).
  void Write(const MatchEvent& event);

 private:
  void U32(std::uint32_t bits);
  void Float(float value);
  std::vector<std::uint8_t>* m_Out;
  std::optional<std::uint32_t> m_LastStepBits;
};

// Reads the events back; a truncated or unknown event throws MatchRecordError naming its offset.
class MatchEventReader {
 public:
  explicit MatchEventReader(const std::vector<std::uint8_t>& events) : m_Events(events) {}
  // False at the end of the stream.
  bool Next(MatchEvent& event);
  // The event Next would give, without taking it.
  bool Peek(MatchEvent& event) const {
    MatchEventReader copy(*this);
    return copy.Next(event);
  }
  std::size_t Offset() const { return m_Offset; }

 private:
  float Float();
  std::uint32_t U32();
  const std::vector<std::uint8_t>& m_Events;
  std::size_t m_Offset = 0;
  std::optional<float> m_LastStep;
};

}  // namespace Ostrel::Game

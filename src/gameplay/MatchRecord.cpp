/*
 * Turns a match record into bytes and back, and does the same for the event stream inside it.
 * Encoding gathers the fields in a body, compresses it and sets it behind a plain header; decoding
 * walks the same fields in the same order, so a change to one side needs its twin on the other.
 * Versions and platform are compared before the body is inflated, and a record is handed out only
 * after its whole event stream has been read through once. Writer and reader each remember the
 * last step, so a stream has to be read from its first byte.
 */
#include "gameplay/MatchRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/math/FloatBits.h"
#include "platform/storage/Gzip.h"

#ifndef KORVANE_GAME_VERSION
// Stands in when the build defines no version. Decoding only quotes the game version in a message
// and never compares it.
#define KORVANE_GAME_VERSION "dev"
#endif

namespace Ostrel::Game {

namespace {

constexpr std::string_view MAGIC = "KVRP";
// A record is a few hundred kilobytes inflated at most; far more means a damaged or hostile file.
constexpr std::size_t MAX_BODY = 64 * 1024 * 1024;
// Limit for one text of the body, held against the length prefix before the text is copied.
constexpr std::size_t MAX_TEXT = 1024 * 1024;

void PutU8(std::string& out, std::uint8_t v) {
  out.push_back(char(v));
}

// Low byte first: 0x0102 goes out as 02 01.
void PutU16(std::string& out, std::uint16_t v) {
  PutU8(out, std::uint8_t(v));
  PutU8(out, std::uint8_t(v >> 8));
}

// Shifting instead of copying memory keeps the file the same whatever the machine's byte order:
// 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) PutU8(out, std::uint8_t(v >> (8 * i)));
}

// The exact bits are kept, since a rounded value could make the replay drift from the match.
void PutFloat(std::string& out, float v) {
  PutU32(out, Framework::FloatBits(v));
}

// The prefix counts bytes and no terminator follows, so the content may hold zero bytes; the event
// stream is stored this way too.
void PutText(std::string& out, std::string_view text) {
  PutU32(out, std::uint32_t(text.size()));
  out.append(text);
}

// Reads a byte string front to back; running past its end names what was cut off.
class Cursor {
 public:
  // Neither the bytes nor the source name is copied, so both must outlive the cursor.
  Cursor(std::string_view bytes, const std::string& source) : m_Bytes(bytes), m_Source(source) {}

  std::string_view Take(std::size_t n, const char* what) {
    // m_At never passes the size, so the subtraction cannot wrap; adding n to m_At instead could
    // overflow for a huge n.
    if (m_Bytes.size() - m_At < n) throw MatchRecordError(m_Source + ": cut off in the " + what);
    std::string_view part = m_Bytes.substr(m_At, n);
    m_At += n;
    return part;
  }
  std::uint8_t U8(const char* what) { return std::uint8_t(Take(1, what)[0]); }
  std::uint16_t U16(const char* what) {
    std::string_view b = Take(2, what);
    // Each char goes through uint8_t first: where char is signed, 0x80 would otherwise widen to a
    // negative number and set the high bits too.
    return std::uint16_t(std::uint8_t(b[0]) | std::uint8_t(b[1]) << 8);
  }
  std::uint32_t U32(const char* what) {
    std::string_view b = Take(4, what);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b[std::size_t(i)])) << (8 * i);
    return v;
  }
  float Float(const char* what) { return Framework::FloatFromBits(U32(what)); }
  std::string Text(const char* what, std::size_t max) {
    std::uint32_t n = U32(what);
    // Tested before Take, so an absurd length is reported as such and not as a file cut short.
    if (n > max)
      throw MatchRecordError(m_Source + ": the " + what + " is too long (" + std::to_string(n) + " bytes)");
    return std::string(Take(n, what));
  }
  std::size_t Left() const { return m_Bytes.size() - m_At; }
  std::string_view Rest() const { return m_Bytes.substr(m_At); }

 private:
  std::string_view m_Bytes;
  const std::string& m_Source;
  std::size_t m_At = 0;
};

}  // namespace

std::string MatchRecord::ThisGameVersion() {
  return KORVANE_GAME_VERSION;
}

// Gives a name such as "linux-x86_64-libstdc++", fixed when the program is built. Android is asked
// for before Linux because its compilers define __linux__ as well.
std::string MatchRecord::ThisPlatform() {
  // What makes the same seed and steps give the same match: the processor's float arithmetic and
  // the standard library's distributions and maths functions.
  std::string os =
#if defined(__ANDROID__)
      "android";
#elif defined(__APPLE__)
      "apple";
#elif defined(__linux__)
      "linux";
#elif defined(_WIN32)
      "windows";
#elif defined(__EMSCRIPTEN__)
      "web";
#else
      "other";
#endif
  std::string cpu =
#if defined(__x86_64__) || defined(_M_X64)
      "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
      "arm64";
#elif defined(__wasm__)
      "wasm";
#else
      "other";
#endif
  // The first two macros come from the standard library's own headers, so one of those must be
  // included above this point.
  std::string library =
#if defined(_LIBCPP_VERSION)
      "libc++";
#elif defined(__GLIBCXX__)
      "libstdc++";
#elif defined(_MSC_VER)
      "msvc";
#else
      "other";
#endif
  return os + "-" + cpu + "-" + library;
}

// Writes the versions and platform held in the record, not those of this build. Whoever fills a
// new record must set Platform, as Decode refuses any name but its own build's, an empty one
// included.
std::string MatchRecord::Encode() const {
  std::string body;
  // A negative number travels as its bit pattern: -1 becomes ff ff ff ff and turns back into -1 on
  // reading.
  PutU32(body, std::uint32_t(LevelNumber));
  PutText(body, LevelEntry);
  PutU8(body, ChargeStartNodes ? 1 : 0);
  PutFloat(body, Difficulty);
  PutText(body, DifficultyRecord);
  PutU32(body, Seed);
  PutFloat(body, ScreenSize.x);
  PutFloat(body, ScreenSize.y);
  PutText(body, std::string_view(reinterpret_cast<const char*>(Events.data()), Events.size()));

  std::string out(MAGIC);
  PutU8(out, FormatVersion);
  PutU16(out, SimulationVersion);
  PutText(out, GameVersion);
  PutText(out, Platform);
  // The compressed part carries no length of its own, so it has to come last: Decode takes
  // everything after the platform as the gzip data.
  out += Framework::Gzip::Compress(body);
  return out;
}

MatchRecord MatchRecord::Decode(std::string_view bytes, const std::string& source) {
  MatchRecord record;
  Cursor header(bytes, source);
  // Compared before anything is taken, so a file shorter than the magic is called no replay file,
  // not a cut off one.
  if (bytes.substr(0, MAGIC.size()) != MAGIC) throw MatchRecordError(source + ": not a replay file");
  header.Take(MAGIC.size(), "header");
  record.FormatVersion = header.U8("header");
  if (record.FormatVersion == 0 || record.FormatVersion > FORMAT_VERSION)
    throw MatchRecordError(source + ": replay format " + std::to_string(record.FormatVersion) +
                           ", this build reads format " + std::to_string(FORMAT_VERSION) +
                           " (made by a newer version of the game?)");
  record.SimulationVersion = header.U16("header");
  record.GameVersion = header.Text("game version", 256);
  record.Platform = header.Text("platform", 256);
  // Asked before the body is touched, so a record made under other rules is refused for that
  // reason even if its body is damaged too.
  if (record.SimulationVersion != SIMULATION_VERSION)
    throw MatchRecordError(source + ": recorded with simulation version " +
                           std::to_string(record.SimulationVersion) + " (game " + record.GameVersion +
                           "), this build runs version " + std::to_string(SIMULATION_VERSION) +
                           ": the match would play differently");
  if (record.Platform != ThisPlatform())
    throw MatchRecordError(source + ": recorded on " + record.Platform + ", this build runs on " +
                           ThisPlatform() +
                           ": its distributions and maths differ, the match would not repeat");

  std::string body;
  // The gzip error is turned into MatchRecordError, so callers have one type to catch for a bad
  // body.
  try {
    body = Framework::Gzip::Decompress(header.Rest(), MAX_BODY);
  } catch (const Framework::GzipError& e) {
    throw MatchRecordError(source + ": damaged (" + e.what() + ")");
  }
  // A second cursor, because offsets start again at zero in the inflated body.
  Cursor in(body, source);
  record.LevelNumber = int(in.U32("level"));
  record.LevelEntry = in.Text("level entry", MAX_TEXT);
  std::uint8_t charge = in.U8("level");
  // Encode writes only 0 or 1, so another value means damage and is not taken for true.
  if (charge > 1)
    throw MatchRecordError(source + ": damaged (the charge flag is " + std::to_string(charge) + ")");
  record.ChargeStartNodes = charge == 1;
  record.Difficulty = in.Float("difficulty");
  record.DifficultyRecord = in.Text("difficulty record", MAX_TEXT);
  record.Seed = in.U32("seed");
  record.ScreenSize.x = in.Float("screen size");
  record.ScreenSize.y = in.Float("screen size");
  // Held to the body's limit and not to MAX_TEXT, since the stream grows with the length of the
  // match.
  std::string events = in.Text("events", MAX_BODY);
  if (in.Left() != 0) throw MatchRecordError(source + ": damaged (bytes after the events)");
  record.Events.assign(events.begin(), events.end());
  // Every event is checked here, so a player of the record never meets a broken one half way.
  MatchEventReader reader(record.Events);
  MatchEvent event;
  try {
    // The events are thrown away; the loop runs only for the exceptions Next raises.
    while (reader.Next(event)) {
    }
  } catch (const MatchRecordError& e) {
    // The reader knows offsets but no file, so the source name is put in front here.
    throw MatchRecordError(source + ": " + e.what());
  }
  return record;
}

MatchRecord MatchRecord::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw MatchRecordError(path + ": cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw MatchRecordError(path + ": cannot be read");
  return Decode(bytes, path);
}

void MatchRecord::WriteFile(const std::string& path) const {
  std::string bytes = Encode();
  // Lies in the same directory, so the rename stays within one file system and the old file
  // remains until the new one is complete.
  std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Buffered bytes may fail only when they are pushed out, so the flush comes before the test.
    file.flush();
    if (!file) {
      std::error_code ignored;
      // A failed removal is ignored, as the failed write is the error worth reporting.
      std::filesystem::remove(temporary, ignored);
      throw MatchRecordError(path + ": cannot be written");
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw MatchRecordError(path + ": cannot be written");
  }
}

// --- events ------------------------------------------------------------------------------------

void MatchEventWriter::U32(std::uint32_t bits) {
  for (int i = 0; i < 4; ++i) m_Out->push_back(std::uint8_t(bits >> (8 * i)));
}

void MatchEventWriter::Float(float value) {
  U32(Framework::FloatBits(value));
}

void MatchEventWriter::Tick(float step) {
  std::uint32_t bits = Framework::FloatBits(step);
  if (m_LastStepBits == bits) {
    m_Out->push_back(std::uint8_t(MatchEventKind::TickSame));
    return;
  }
  m_LastStepBits = bits;
  m_Out->push_back(std::uint8_t(MatchEventKind::Tick));
  Float(step);
}

void MatchEventWriter::PointerDown(Framework::Vector2 point, float now) {
  m_Out->push_back(std::uint8_t(MatchEventKind::PointerDown));
  Float(point.x);
  Float(point.y);
  Float(now);
}

// For kinds without a payload only: after any other kind the reader would take the following
// events' bytes as its values.
void MatchEventWriter::Simple(MatchEventKind kind) {
  m_Out->push_back(std::uint8_t(kind));
}

void MatchEventWriter::Speed(float factor) {
  m_Out->push_back(std::uint8_t(MatchEventKind::Speed));
  Float(factor);
}

void MatchEventWriter::Checksum(std::uint32_t checksum) {
  m_Out->push_back(std::uint8_t(MatchEventKind::Checksum));
  U32(checksum);
}

void MatchEventWriter::End(MatchOutcome outcome) {
  m_Out->push_back(std::uint8_t(MatchEventKind::End));
  m_Out->push_back(std::uint8_t(outcome));
}

// Both tick kinds go through Tick, which chooses the long or short form anew from this writer's
// own last step. A speed factor travels in Step, the field Next puts it in.
void MatchEventWriter::Write(const MatchEvent& e) {
  switch (e.Kind) {
    case MatchEventKind::Tick:
    case MatchEventKind::TickSame:
      Tick(e.Step);
      break;
    case MatchEventKind::PointerDown:
      PointerDown(e.Point, e.Now);
      break;
    case MatchEventKind::Speed:
      Speed(e.Step);
      break;
    case MatchEventKind::Checksum:
      Checksum(e.Value);
      break;
    case MatchEventKind::End:
      End(MatchOutcome(e.Value));
      break;
    default:
      Simple(e.Kind);
  }
}

// m_Offset never passes the stream's size, so the subtraction cannot wrap. The offset in the
// message is that of the missing value, not of the event's first byte.
std::uint32_t MatchEventReader::U32() {
  if (m_Events.size() - m_Offset < 4)
    throw MatchRecordError("damaged (an event cut off at byte " + std::to_string(m_Offset) + ")");
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(m_Events[m_Offset + std::size_t(i)]) << (8 * i);
  m_Offset += 4;
  return v;
}

float MatchEventReader::Float() {
  return Framework::FloatFromBits(U32());
}

bool MatchEventReader::Next(MatchEvent& event) {
  if (m_Offset >= m_Events.size()) return false;
  // Kept for the messages, as m_Offset moves on while the payload is read.
  std::size_t at = m_Offset;
  auto kind = MatchEventKind(m_Events[m_Offset++]);
  // Cleared first, so a caller reusing one event sees no values left from the one before.
  event = MatchEvent{};
  event.Kind = kind;
  switch (kind) {
    case MatchEventKind::Tick:
      event.Step = Float();
      // Set by a Tick alone. Speed fills Step too but leaves this untouched, just as the writer
      // does, or a later TickSame would repeat the speed factor.
      m_LastStep = event.Step;
      break;
    case MatchEventKind::TickSame:
      if (!m_LastStep)
        throw MatchRecordError("damaged (a repeated step with none before, at byte " + std::to_string(at) +
                               ")");
      // Given back as a plain Tick, so callers need to handle only one kind of step.
      event.Kind = MatchEventKind::Tick;
      event.Step = *m_LastStep;
      break;
    case MatchEventKind::PointerDown:
      event.Point.x = Float();
      event.Point.y = Float();
      event.Now = Float();
      break;
    case MatchEventKind::Speed:
      event.Step = Float();
      break;
    case MatchEventKind::Checksum:
      event.Value = U32();
      break;
    case MatchEventKind::End:
      if (m_Offset >= m_Events.size())
        throw MatchRecordError("damaged (an event cut off at byte " + std::to_string(at) + ")");
      event.Value = m_Events[m_Offset++];
      if (event.Value > 2)
        throw MatchRecordError("damaged (an unknown outcome at byte " + std::to_string(at) + ")");
      break;
    case MatchEventKind::PointerUp:
    case MatchEventKind::Play:
    case MatchEventKind::Pause:
    case MatchEventKind::ChargeNodes:
      break;
    default:
      throw MatchRecordError("damaged (an unknown event " + std::to_string(int(kind)) + " at byte " +
                             std::to_string(at) + ")");
  }
  return true;
}

}  // namespace Ostrel::Game

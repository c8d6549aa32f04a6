// libFuzzer entry point for the match record reader: whatever the bytes, a record is read whole
// or refused with MatchRecordError; nothing else escapes, nothing reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gameplay/MatchRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Ostrel::Game;
  try {
    MatchRecord record =
        MatchRecord::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // A record that was read plays its events through without surprises.
    MatchEventReader reader(record.Events);
    MatchEvent event;
    while (reader.Next(event)) {
    }
    // And writes back to bytes that read as the same record.
    MatchRecord again = MatchRecord::Decode(record.Encode(), "fuzz");
    if (again.Events != record.Events || again.Seed != record.Seed) __builtin_trap();
  } catch (const MatchRecordError&) {
  }
  return 0;
}

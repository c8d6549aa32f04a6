#pragma once
// What every fuzz target shares: a quiet log, a private copy of the content and a data folder on a
// memory-backed file system, and a check that lets only the readers' own errors through.
//
// The content copy mirrors assets/ with links to the shipped files; a target writes its input over
// one document, runs the game's reader on it, then puts the shipped document back, so every run
// starts from the same content and a finding replays on its own.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Fuzz {

// Once per process: drops log lines, makes the content copy (the asset database reads it) and an
// empty data folder (DataFolder points there). Removed when the process ends.
void Initialize();

// The content copy's root and the data folder.
const std::filesystem::path& ContentRoot();
const std::filesystem::path& DataRoot();

// Every JSON document of the shipped content below `folder` (an asset folder such as "Templates"),
// as paths relative to the content root with ".json", sorted.
std::vector<std::string> Documents(std::string_view folder);

// Writes `bytes` as the content file `relative` ("Resources/Settings/Music.json") until Restore.
void Replace(const std::string& relative, std::string_view bytes);
// The shipped file again (or none, for a file the content does not have).
void Restore(const std::string& relative);

// Writes a whole file.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Deletes everything inside the data folder.
void ClearData();

// The input as text, and the input after its first byte (which a target uses to pick a document).
inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Ends the process with a message: a property the target checks does not hold (libFuzzer saves the
// input as a crash).
[[noreturn]] void Fail(const std::string& what);

}  // namespace Ostrel::Fuzz

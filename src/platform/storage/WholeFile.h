#pragma once
// A whole file read in one go, for the content and caches read at start-up (content documents,
// fonts, sounds, the renderer's cache files). Copying through a stream iterator goes a character at a time
// and grows its buffer by doubling: several times slower on a megabyte, and up to twice the memory
// held afterwards.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel::Framework {

// The file's bytes; nullopt when it cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
std::optional<std::vector<unsigned char>> ReadWholeFileBytes(const std::filesystem::path& file);

}  // namespace Ostrel::Framework

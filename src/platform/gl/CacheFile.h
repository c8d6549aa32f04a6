#pragma once
// What the renderer's caches (the font atlas's fields, the linked programs) share: the user's cache
// folder ($XDG_CACHE_HOME/korvane, else ~/.cache/korvane), the hash their keys and checksums use, and
// the atomic write. A cache file is only ever an earlier start's work: a missing or failed one means
// the work is done again, so nothing here waits for the disk or reports a failure.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Ostrel::Framework {

class CacheFile {
 public:
  static constexpr std::uint64_t HASH_START = 0xcbf29ce484222325ULL;

  // Empty when there is no home to put it in (then every start does the work).
  static std::filesystem::path Folder();
  // FNV-1a, 64 bits, continued from `hash`.
  static std::uint64_t Hash(std::uint64_t hash, const void* data, std::size_t size);
  // Writes the file beside and renames it over, so a start that reads it meanwhile never sees half a
  // file; creates the folder when it is missing.
  static void Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace Ostrel::Framework

/*
 * Picks the cache folder from the environment, chains hashes over byte ranges and replaces files
 * through a rename, keeping no state between calls.
 */
#include "platform/gl/CacheFile.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace Ostrel::Framework {

std::filesystem::path CacheFile::Folder() {
  // An empty or relative value is passed over, so the cache never depends on the working
  // directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "korvane";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / "korvane";
  return {};
}

std::uint64_t CacheFile::Hash(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
  return hash;
}

void CacheFile::Write(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return;
  std::filesystem::path part = file;
  // The process id keeps two starts from writing into one part file, and staying in the target's
  // folder keeps the rename within one directory.
  part += ".part" + std::to_string(getpid());
  {
    std::ofstream o(part, std::ios::binary | std::ios::trunc);
    if (!o.write(bytes.data(), std::streamsize(bytes.size()))) {
      o.close();
      std::filesystem::remove(part, error);
      return;
    }
  }
  std::filesystem::rename(part, file, error);
  if (error) std::filesystem::remove(part, error);
}

}  // namespace Ostrel::Framework

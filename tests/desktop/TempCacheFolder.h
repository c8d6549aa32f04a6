#pragma once
// Points the user's cache folder (XDG_CACHE_HOME) into a fresh temporary folder while it lives, so a
// test of the renderer's caches neither reads nor leaves files in the real one.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Ostrel::Framework {

class TempCacheFolder {
 public:
  TempCacheFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-cache-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary cache folder: " + pattern);
    m_Path = pattern;
    const char* old = std::getenv("XDG_CACHE_HOME");
    m_Old = old ? old : "";
    setenv("XDG_CACHE_HOME", m_Path.c_str(), 1);
  }
  ~TempCacheFolder() {
    if (m_Old.empty())
      unsetenv("XDG_CACHE_HOME");
    else
      setenv("XDG_CACHE_HOME", m_Old.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempCacheFolder(const TempCacheFolder&) = delete;
  TempCacheFolder& operator=(const TempCacheFolder&) = delete;

  // Where the game's cache files go: the folder's own "korvane" folder.
  std::filesystem::path Games() const { return m_Path / "korvane"; }

 private:
  std::filesystem::path m_Path;
  std::string m_Old;
};

}  // namespace Ostrel::Framework

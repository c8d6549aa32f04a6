#pragma once
// A fresh, empty data folder for one test: DataFolder points at it while the object lives, and it is
// deleted afterwards. Tests run in parallel processes, so each gets its own folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Ostrel::Framework {

class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Path = pattern;
    DataFolder::SetPath(m_Path);
    Preferences::Reload();
  }
  ~TempDataFolder() {
    DataFolder::SetPath({});
    Preferences::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace Ostrel::Framework

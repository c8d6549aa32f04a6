#pragma once
// A fresh assets folder for one test: the asset database reads from it while the object lives, and
// it is deleted (with every cached asset) afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetDatabase.h"

namespace Ostrel::Framework {

class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Path = pattern;
    AssetDatabase::SetRoot(m_Path);
  }
  ~TempAssets() {
    AssetDatabase::Reset();
    AssetDatabase::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes a content file (path with its extension), creating its folders.
  void Write(const std::string& file, const std::string& text) const {
    std::filesystem::path full = m_Path / file;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace Ostrel::Framework

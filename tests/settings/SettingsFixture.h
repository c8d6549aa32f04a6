/*
 * Gives each test its own resources root and store registration, both undone by destructors. The
 * settings manager and the asset root are global state, so only one TempResources should be alive
 * at a time.
 */
#pragma once
// A throw-away resources folder for one test and a small settings store to load from it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "settings/SettingsManagerBase.h"
#include "settings/SettingsResources.h"

namespace Ostrel::Framework {

class TempResources {
 public:
  TempResources() {
    // mkdtemp replaces the six X characters in place with a unique ending, so it needs this
    // writable string, and m_Path may be taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Path = pattern;
    // Unloading comes before the new root is set, so a store loaded by an earlier test cannot
    // answer for this folder.
    SettingsManagerBase::Unload();
    AssetDatabase::SetRoot(m_Path);
  }
  ~TempResources() {
    SettingsManagerBase::Unload();
    AssetDatabase::Reset();
    AssetDatabase::SetRoot({});
    // With an error code, a failed removal is ignored; the other overload would throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  // Writes Resources/<path>.json.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::path file = m_Path / "Resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(const std::string& path) const {
    std::filesystem::remove(m_Path / "Resources" / (path + ".json"));
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// Registers one store type while it lives.
template <class TStore>
class StoreTypeRegistration {
 public:
  StoreTypeRegistration() { SettingsManagerBase::RegisterStoreType(SettingsTypeOf<TStore>()); }
  ~StoreTypeRegistration() { SettingsManagerBase::UnregisterStoreType(SettingsTypeOf<TStore>()); }
  StoreTypeRegistration(const StoreTypeRegistration&) = delete;
  StoreTypeRegistration& operator=(const StoreTypeRegistration&) = delete;
};

}  // namespace Ostrel::Framework

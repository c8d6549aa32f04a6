#pragma once
// The built-in resources the settings store loads from: JSON documents under
// <assets>/Resources/<path>.json. A path loads into one object that stays cached for the run, so
// loading a path twice gives the same object, as built-in resources do.
//
// A document that cannot be read (bad syntax, a field of the wrong kind) is reported with the file
// and line or field, and the object keeps its field defaults: bad content never stops the game.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "settings/SettingsAsset.h"
#include "settings/SettingsType.h"

namespace Ostrel::Framework {

class SettingsResources {
 public:
  // The folder holding "Resources/" (the assets folder). Clears the cache.
  static void SetRoot(std::filesystem::path assetsFolder);
  static const std::filesystem::path& Root();

  // The object at `path` (without extension), or nullptr when there is no document there or the
  // cached object is not a `type`.
  static SettingsAsset* Load(const std::string& path, const SettingsType& type);
  // Every document directly in the folder `path`, as `type`, in file-name order.
  static std::vector<SettingsAsset*> LoadAll(const std::string& path, const SettingsType& type);
  static bool Exists(const std::string& path);
  // The file a path names (for messages and tools).
  static std::filesystem::path FileOf(const std::string& path);

  // Drops every loaded object (a forced reload reads the documents again).
  static void Clear();

 private:
  struct Entry {
    std::string path;
    std::unique_ptr<SettingsAsset> object;
  };
  static SettingsAsset* Find(const std::string& path);
  static inline std::vector<Entry> s_Loaded;
};

}  // namespace Ostrel::Framework

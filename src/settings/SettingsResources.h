#pragma once
// The built-in resources the settings store loads from: JSON documents of the asset database under
// Resources/ ("Settings/Music" is <assets>/Resources/Settings/Music.json). A path loads into one
// object that stays for the run, so loading a path twice gives the same object.
//
// A document that cannot be read (bad syntax, a field of the wrong kind) is reported by the asset
// database with the file and the line or field; the settings object then keeps its field defaults,
// so bad content never stops the game.

#include <string>
#include <vector>

#include "settings/SettingsAsset.h"
#include "settings/SettingsType.h"

namespace Ostrel::Framework {

class SettingsResources {
 public:
  static constexpr const char* FOLDER = "Resources";

  // The object at `path`, or nullptr when there is no document there or it is not a `type`. A
  // document that exists but does not read gives a fresh object with the field defaults.
  static SettingsAsset* Load(const std::string& path, const SettingsType& type);
  // Every document directly in the folder `path`, as `type`, in file-name order.
  static std::vector<SettingsAsset*> LoadAll(const std::string& path, const SettingsType& type);
  static bool Exists(const std::string& path);

  // Drops every object loaded through here, so the next loads read the documents again.
  static void Clear();
};

}  // namespace Ostrel::Framework

#pragma once
// A settings object holding named children; it loads them when its parent loads it.

#include <string>

#include "platform/objects/Object.h"
#include "settings/ILocatorSettings.h"
#include "settings/SettingsLocator.h"

namespace Ostrel::Framework {

class SettingsAsset;

class ISettingsCollection : public ILocatorSettings {
  OSTREL_INTERFACE_KEYS(ISettingsCollection, ILocatorSettings)

 public:
  // Loads the children found under `parentName` for the group, registering what opts into the locator.
  virtual void Initialize(const std::string& parentName, int groupId, SettingsLocator* locator) = 0;
  // The child filed under the name; nullptr (with an error) for a name the collection does not know.
  virtual SettingsAsset* GetChild(const std::string& wantedName) = 0;
  virtual void ValidateData() = 0;
};

}  // namespace Ostrel::Framework

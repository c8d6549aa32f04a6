#pragma once
// The settings store: the root collection of the settings tree, loaded once at start-up from the
// built-in resource "SettingsManager" (its children live under "Settings/").
//
// The game derives exactly one store type from it and registers that type, so the store can be
// made fresh when the root document is missing. Class-wide state: the loaded store and its
// settings locator, which holds every loaded object that opts into it.

#include <memory>
#include <vector>

#include "platform/objects/ObjectRef.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsLocator.h"
#include "settings/SettingsType.h"
#include "settings/StringSettingsCollection.h"

namespace Ostrel::Framework {

class SettingsIDBase;

class SettingsManagerBase : public StringSettingsCollection<> {
  OSTREL_KEYS(SettingsManagerBase, StringSettingsCollection<>)

 public:
  static constexpr const char* SETTINGS_PATH = "SettingsManager";
  // The root collection's own path: the parent path of its children.
  static constexpr const char* SETTINGS_CHILDREN_PATH = "Settings";

  Ostrel::Framework::SettingsGroups SettingsGroups;

  // Loads the store (or returns the loaded one). nullptr when no single store type is registered.
  static SettingsManagerBase* LoadSetting(int settingsGroup = 0, bool forceReload = false);
  static SettingsManagerBase* Instance();

  template <class TCollection>
  static TCollection* Get() {
    return LocatorInstance().template Get<TCollection>();
  }
  template <class TCollection>
  static void Get(TCollection*& context) {
    context = Get<TCollection>();
  }
  template <class TCollection>
  static bool Has() {
    return LocatorInstance().template Has<TCollection>();
  }

  // Remembers an identifier that resolved, so a reload can drop its cache (once per identifier).
  static void RegisterSettingsID(const SettingsIDBase* settingId);
  // Drops the cache of every registered identifier that still exists; forgets the dead ones.
  void InvalidateSettingIdsCaches();
  std::size_t SettingReferenceCount() const { return m_SettingReferences.size(); }

  // The store types the game registers (exactly one is supported).
  static void RegisterStoreType(const SettingsType& type);
  static void UnregisterStoreType(const SettingsType& type);

  // Forgets the loaded store and every loaded document (tests, and the end of the run).
  static void Unload();

  template <class V>
  void VisitFields(V& v) {
    StringSettingsCollection<>::VisitFields(v);
    v("SettingsGroups", SettingsGroups);
  }

 private:
  static SettingsLocator& LocatorInstance();

  std::unique_ptr<SettingsLocator> m_Locator;
  std::vector<std::shared_ptr<SettingsIDBase*>> m_SettingReferences;

  static inline SettingsLocator* m_LocatorInstance = nullptr;
  static inline ObjectRef<SettingsManagerBase> m_Instance;
};

}  // namespace Ostrel::Framework

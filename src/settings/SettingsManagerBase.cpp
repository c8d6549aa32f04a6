/*
 * Runs the life of the one loaded settings store: load, forced reload, unload, and the upkeep of
 * identifiers that cache objects from its tree. A store type has to be registered first;
 * LoadSetting then reads or creates the root, gives it a locator and lets Initialize load the
 * children. Identifiers that resolve are listed in the store itself, so their caches are dropped
 * while that store still exists.
 */
#include "settings/SettingsManagerBase.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/Log.h"
#include "settings/SettingsIDBase.h"
#include "settings/SettingsResources.h"

namespace Ostrel::Framework {

namespace {
std::vector<const SettingsType*>& StoreTypes() {
  static std::vector<const SettingsType*> types;
  return types;
}

// A store made fresh because the root document is missing; built-in resources own the others.
std::unique_ptr<SettingsAsset>& CreatedStore() {
  static std::unique_ptr<SettingsAsset> store;
  return store;
}
}  // namespace

SettingsManagerBase* SettingsManagerBase::Instance() {
  return m_Instance.Get();
}

SettingsManagerBase* SettingsManagerBase::LoadSetting(int settingsGroup, bool forceReload) {
  if (SettingsManagerBase* loaded = m_Instance.Get()) {
    // Without forceReload the store stays as it is, even when settingsGroup differs from the group
    // it was loaded with.
    if (!forceReload) return loaded;
    loaded->InvalidateSettingIdsCaches();
    loaded->m_Locator.reset();
    m_LocatorInstance = nullptr;
    m_Instance = nullptr;
  }
  // A reload reads every document again, so identifiers find the objects of the new tree.
  SettingsResources::Clear();
  CreatedStore().reset();

  // The root document does not name its class: it is read as the one registered store type.
  SettingsManagerBase* store = nullptr;
  if (StoreTypes().size() == 1)
    store = dynamic_cast<SettingsManagerBase*>(SettingsResources::Load(SETTINGS_PATH, *StoreTypes().front()));
  if (!store) {
    Log::Error("SettingsManager asset doesn't exist! Creating new!");
    if (StoreTypes().size() != 1) {
      Log::Error("SettingsManagerBase has none or more game implementations! This is not supported!");
      return nullptr;
    }
    CreatedStore() = StoreTypes().front()->Create();
    CreatedStore()->SetName(SETTINGS_PATH);
    store = static_cast<SettingsManagerBase*>(CreatedStore().get());
  }

  store->SettingsGroups.CheckDefaultGroup();
  // Initialize registers the children that opt in, so the locator has to exist before it runs.
  store->m_Locator = std::make_unique<SettingsLocator>(true);
  m_LocatorInstance = store->m_Locator.get();
  store->Initialize(SETTINGS_CHILDREN_PATH, settingsGroup, m_LocatorInstance);
  // Set last: if Initialize throws, Instance() still gives nullptr and the next LoadSetting reads
  // everything afresh.
  m_Instance = store;
  return store;
}

void SettingsManagerBase::RegisterSettingsID(const SettingsIDBase* settingId) {
  SettingsManagerBase* store = m_Instance.Get();
  if (!store) throw std::logic_error("RegisterSettingsID needs a loaded settings store");
  if (settingId->m_Anchor && settingId->m_RegisteredWith.slot == store->GetLifeId().slot &&
      settingId->m_RegisteredWith.generation == store->GetLifeId().generation)
    return;  // Already listed with this store: the list holds each identifier once
  if (settingId->m_Anchor) *settingId->m_Anchor = nullptr;  // The old store's entry is pruned later
  // The list and the identifier share this one pointer cell; the identifier's destructor nulls it,
  // so the store can spot a dead entry without owning the identifier.
  settingId->m_Anchor = std::make_shared<SettingsIDBase*>(const_cast<SettingsIDBase*>(settingId));
  settingId->m_RegisteredWith = store->GetLifeId();
  store->m_SettingReferences.push_back(settingId->m_Anchor);
}

void SettingsManagerBase::InvalidateSettingIdsCaches() {
  // Runs from the back because erase shifts only later entries, which are already visited: with
  // [a, dead, b], b is invalidated, index 1 is erased, and a is still at index 0.
  for (std::size_t i = m_SettingReferences.size(); i-- > 0;) {
    if (SettingsIDBase* id = *m_SettingReferences[i])
      id->InvalidateCache();
    else
      m_SettingReferences.erase(m_SettingReferences.begin() + std::ptrdiff_t(i));
  }
}

SettingsLocator& SettingsManagerBase::LocatorInstance() {
  if (!m_LocatorInstance) throw std::logic_error("the settings store is not loaded");
  return *m_LocatorInstance;
}

void SettingsManagerBase::RegisterStoreType(const SettingsType& type) {
  auto& types = StoreTypes();
  // A repeated registration must not count twice, or LoadSetting would see two types and return
  // nullptr.
  if (std::find(types.begin(), types.end(), &type) == types.end()) types.push_back(&type);
}

void SettingsManagerBase::UnregisterStoreType(const SettingsType& type) {
  auto& types = StoreTypes();
  types.erase(std::remove(types.begin(), types.end(), &type), types.end());
}

void SettingsManagerBase::Unload() {
  if (SettingsManagerBase* loaded = m_Instance.Get()) loaded->InvalidateSettingIdsCaches();
  m_LocatorInstance = nullptr;
  m_Instance = nullptr;
  SettingsResources::Clear();
  CreatedStore().reset();
}

}  // namespace Ostrel::Framework

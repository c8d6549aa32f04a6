#pragma once
// Collections of settings objects: the tree the settings store is made of.
//
// SettingsCollection<> is the abstract base of every collection; SettingsCollection<TKey> holds the
// authored child names and files each loaded child under a key made from its name (text or int).
// A child may have variants per settings group: with group g > 0, a child whose data id lists g is
// loaded from "<name>-<g>" (or cloned from its base asset when that variant is missing), and it is
// still filed under its plain name.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/text/Format.h"
#include "platform/text/Log.h"
#include "settings/ConvertInt.h"
#include "settings/ConvertString.h"
#include "settings/ISettingsCollection.h"
#include "settings/ISettingsDataProvider.h"
#include "settings/ISettingsObject.h"
#include "settings/SettingDataId.h"
#include "settings/SettingsAsset.h"
#include "settings/SettingsResources.h"
#include "settings/SettingsType.h"

namespace Ostrel::Framework {

template <class TKey = void>
class SettingsCollection;

// The root of all collections; holds nothing itself.
template <>
class SettingsCollection<void> : public SettingsAsset {
  OSTREL_KEYS(SettingsCollection, SettingsAsset)
};

template <class TKey>
class SettingsCollection : public SettingsCollection<>,
                           public ISettingsCollection,
                           public ISettingsDataProvider<TKey> {
  static_assert(std::is_same_v<TKey, std::string> || std::is_same_v<TKey, int>,
                "settings collections are keyed by text or int");
  OSTREL_KEYS(SettingsCollection, SettingsCollection<>, ISettingsCollection, ISettingsDataProvider<TKey>)

 public:
  void Initialize(const std::string& parentName, int groupId, SettingsLocator* locator) override {
    m_Path = parentName;
    m_SettingsGroup = groupId;
    m_Locator = locator;
    if constexpr (std::is_same_v<TKey, std::string>)
      m_KeyConvertor = std::make_unique<ConvertString>();
    else
      m_KeyConvertor = std::make_unique<ConvertInt>();
    AlignDataIds();
    OnInitialize();
    if (m_Locator)
      for (auto& [key, child] : m_Settings)
        if (auto* locatable = dynamic_cast<ILocatorSettings*>(child)) m_Locator->Register(locatable);
  }

  SettingsAsset* GetChild(const std::string& wantedName) override {
    if (SettingsAsset** found = FindEntry(m_KeyConvertor->GetKey(wantedName))) return *found;
    Log::Error(Format("Missing settings child: {1} in {0}", TypeName(), wantedName));
    return nullptr;
  }

  void ValidateData() override {
    OnValidateData();
    for (auto& [key, child] : m_Settings)
      if (auto* collection = dynamic_cast<ISettingsCollection*>(child)) collection->ValidateData();
  }

  const SettingsMap<TKey>& GetSettings() const override { return m_Settings; }
  void SetSettings(const SettingsMap<TKey>& settings) override {
    for (const auto& entry : settings)
      if (!FindEntry(entry.first)) m_Settings.push_back(entry);
  }

  bool CanAddChild() const { return m_CanAddChild; }
  // A collection that loads every asset of its folder instead of its authored names.
  virtual bool AsSingleAsset() const { return false; }

  int GetChildCount() const { return int(m_SettingsDataIds.size()); }
  std::vector<std::string> GetChildren() const { return m_SettingsNames; }
  SettingsAsset* operator[](int index) {
    if (index < 0 || index >= int(m_SettingsNames.size()))
      throw std::out_of_range(Format("Settings child index {0} out of range in {1}", index, TypeName()));
    return GetChild(m_SettingsNames[index]);
  }

  const std::string& Path() const { return m_Path; }
  int SettingsGroup() const { return m_SettingsGroup; }

  // Loads one named child of class Q, made fresh (or cloned for a group variant) when missing.
  template <class Q>
  Q* ConstructSettings(const std::string& settingName, bool createNewIfNotExists) {
    SettingsAsset* loaded = SettingLoader(settingName, nullptr, SettingsTypeOf<Q>(), m_SettingsGroup, false,
                                          createNewIfNotExists);
    Q* setting = dynamic_cast<Q*>(loaded);
    InitSettingsChild(setting);
    return setting;
  }

  template <class V>
  void VisitFields(V& v) {
    v("m_SettingsNames", m_SettingsNames);
    v("m_SettingsDataIds", m_SettingsDataIds);
  }

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnValidateData() {}

  // Loads every authored child as TSettings.
  template <class TSettings>
  void CreateSettingsCollection() {
    const SettingsType& type = SettingsTypeOf<TSettings>();
    m_ChildType = &type;
    m_CanAddChild = true;
    if (!AsSingleAsset()) {
      // Copy: loading may append to the name list.
      std::vector<std::string> names = m_SettingsNames;
      for (const auto& name : names)
        InitSettingsChild(
            dynamic_cast<TSettings*>(SettingLoader(name, nullptr, type, m_SettingsGroup, false, false)));
      return;
    }
    for (const auto& name : m_SettingsNames) {
      TKey key = m_KeyConvertor->GetKey(name);
      if (!FindEntry(key)) m_Settings.push_back({key, nullptr});
    }
    for (SettingsAsset* object : SettingsResources::LoadAll(m_Path, type))
      InitSettingsChild(
          dynamic_cast<TSettings*>(SettingLoader(object->Name(), object, type, 0, false, false)));
  }

  // Resolves a child's variant name, loads it and files it under its plain name.
  SettingsAsset* SettingLoader(const std::string& settingName, SettingsAsset* settingSubAsset,
                               const SettingsType& type, int settingGroup, bool addSettingGroup,
                               bool createNew) {
    std::string effectiveName = settingName;
    auto position = std::find(m_SettingsNames.begin(), m_SettingsNames.end(), settingName);
    if (position == m_SettingsNames.end()) {
      m_SettingsNames.push_back(settingName);
      m_SettingsDataIds.push_back(SettingDataId{settingName, {0}});
    } else if (settingGroup > 0) {
      SettingDataId& dataId = m_SettingsDataIds[std::size_t(position - m_SettingsNames.begin())];
      auto& groups = dataId.SettingGroups;
      bool listed = std::find(groups.begin(), groups.end(), settingGroup) != groups.end();
      if (addSettingGroup && !listed) groups.push_back(settingGroup);
      if (addSettingGroup || listed) effectiveName = settingName + "-" + std::to_string(settingGroup);
    }

    std::string path = m_Path + "/" + effectiveName;
    SettingsAsset* setting = settingSubAsset;
    if (!setting) setting = SettingsResources::Load(path, type);
    if (createNew && !setting) {
      std::unique_ptr<SettingsAsset> created =
          settingGroup <= 0 ? type.Create() : CreateCloneSetting(settingName, type);
      created->SetName(effectiveName);
      setting = created.get();
      m_Owned.push_back(std::move(created));
    }

    TKey key = m_KeyConvertor->GetKey(settingName);
    if (SettingsAsset** existing = FindEntry(key))
      *existing = setting;
    else
      m_Settings.push_back({key, setting});
    return setting;
  }

  // A copy of the base asset of a variant, or a fresh object when there is none.
  std::unique_ptr<SettingsAsset> CreateCloneSetting(const std::string& settingName,
                                                    const SettingsType& type) {
    SettingsAsset* base = SettingsResources::Load(m_Path + "/" + settingName, type);
    return base ? base->Clone() : type.Create();
  }

  template <class Q>
  void InitSettingsChild(Q* setting) {
    if (!setting) return;
    if (auto* collection = dynamic_cast<ISettingsCollection*>(setting)) {
      if (AsSingleAsset())
        throw std::logic_error("SingleAssetCollection can't have sub collections!!! Set AsSingleAsset on " +
                               Name() + " collection to false!!!");
      collection->Initialize(m_Path + "/" + setting->Name(), m_SettingsGroup, m_Locator);
    }
    if (auto* object = dynamic_cast<ISettingsObject*>(setting)) object->Initialize();
  }

  SettingsAsset** FindEntry(const TKey& key) {
    for (auto& entry : m_Settings)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }

  // Hand-written documents may list names without data ids: give each name its plain group.
  void AlignDataIds() {
    while (m_SettingsDataIds.size() < m_SettingsNames.size())
      m_SettingsDataIds.push_back(SettingDataId{m_SettingsNames[m_SettingsDataIds.size()], {0}});
  }

  std::vector<std::string> m_SettingsNames;
  std::vector<SettingDataId> m_SettingsDataIds;
  SettingsMap<TKey> m_Settings;
  const SettingsType* m_ChildType = nullptr;
  bool m_CanAddChild = false;
  int m_SettingsGroup = 0;
  std::string m_Path;
  SettingsLocator* m_Locator = nullptr;
  std::unique_ptr<IKeyConvertor<TKey>> m_KeyConvertor;

 private:
  std::vector<std::unique_ptr<SettingsAsset>> m_Owned;  // children this collection created itself
};

}  // namespace Ostrel::Framework

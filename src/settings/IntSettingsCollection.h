#pragma once
// Collections keyed by integers (the authored names are decimal numbers).

#include <vector>

#include "settings/SettingsCollection.h"

namespace Ostrel::Framework {

template <class TSettings = void>
class IntSettingsCollection;

template <>
class IntSettingsCollection<void> : public SettingsCollection<int> {
  OSTREL_KEYS(IntSettingsCollection, SettingsCollection<int>)
};

template <class TSettings>
class IntSettingsCollection : public IntSettingsCollection<> {
  OSTREL_KEYS(IntSettingsCollection, IntSettingsCollection<>)

 public:
  using SettingsCollection<int>::GetChild;

  // The child filed under the key; nullptr (with an error) for an unknown key.
  TSettings* GetChild(int key) {
    if (SettingsAsset** found = this->FindEntry(key)) return dynamic_cast<TSettings*>(*found);
    Log::Error(Format("Missing settings child: {1} in {0}", this->TypeName(), key));
    return nullptr;
  }

  std::vector<int> GetChildrenInt() const {
    std::vector<int> keys;
    for (const auto& entry : this->m_Settings) keys.push_back(entry.first);
    return keys;
  }

 protected:
  void OnInitialize() override { this->template CreateSettingsCollection<TSettings>(); }
};

}  // namespace Ostrel::Framework

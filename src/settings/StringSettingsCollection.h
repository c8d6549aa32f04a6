#pragma once
// Collections keyed by text. StringSettingsCollection<TSettings> loads its authored children as
// TSettings and hands them out typed.

#include "settings/SettingsCollection.h"

namespace Ostrel::Framework {

template <class TSettings = void>
class StringSettingsCollection;

template <>
class StringSettingsCollection<void> : public SettingsCollection<std::string> {
  OSTREL_KEYS(StringSettingsCollection, SettingsCollection<std::string>)
};

template <class TSettings>
class StringSettingsCollection : public StringSettingsCollection<> {
  OSTREL_KEYS(StringSettingsCollection, StringSettingsCollection<>)

 public:
  // nullptr when the child is missing or of another class.
  TSettings* GetChild(const std::string& id) override {
    return dynamic_cast<TSettings*>(StringSettingsCollection<>::GetChild(id));
  }

 protected:
  void OnInitialize() override { this->template CreateSettingsCollection<TSettings>(); }
};

}  // namespace Ostrel::Framework

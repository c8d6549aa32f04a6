#pragma once
// What the store knows of a settings class without reflection: its name and how to make a fresh
// instance. One descriptor per class, made on first use.

#include <memory>
#include <string>

#include "platform/Object.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Framework {

struct SettingsType {
  std::string Name;
  TypeKey Key;
  std::unique_ptr<SettingsAsset> (*Create)();
  bool (*Accepts)(const SettingsAsset*);  // the object is of this class or derived from it
};

template <class T>
const SettingsType& SettingsTypeOf() {
  static const SettingsType type{T().TypeName(), KeyOf<T>(),
                                 []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); },
                                 [](const SettingsAsset* a) { return dynamic_cast<const T*>(a) != nullptr; }};
  return type;
}

}  // namespace Ostrel::Framework

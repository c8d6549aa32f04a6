#pragma once
// What the store knows of a settings class without reflection: its name, how to make a fresh
// instance and how to load it from the asset database. One descriptor per class, made on first use.

#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/objects/Object.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Framework {

struct SettingsType {
  std::string Name;
  TypeKey Key;
  std::unique_ptr<SettingsAsset> (*Create)();
  bool (*Accepts)(const SettingsAsset*);  // the object is of this class or derived from it
  // The asset at an asset path as this class; nullptr when it is not there or does not read.
  SettingsAsset* (*Load)(const std::string& assetPath);
};

template <class T>
const SettingsType& SettingsTypeOf() {
  static const SettingsType type{
      T().TypeName(), KeyOf<T>(), []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); },
      [](const SettingsAsset* a) { return dynamic_cast<const T*>(a) != nullptr; },
      [](const std::string& assetPath) -> SettingsAsset* { return AssetDatabase::Load<T>(assetPath); }};
  return type;
}

}  // namespace Ostrel::Framework

/*
 * Loads the stored modules through their loaders and indexes them by runtime class, so a lookup
 * must name the exact class, not a base.
 */
#include "userdata/DataManager.h"

#include "platform/objects/TypeName.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

void DataManager::Load() {
  Initialize();
  // The loaders replace their modules below, so entries kept from an earlier Load would dangle.
  m_DataModules.clear();
  for (DataModuleLoader* loader : m_Loaders) {
    DataModule* module = loader->Load();
    if (!m_DataModules.emplace(std::type_index(typeid(*module)), module).second)
      throw std::logic_error("Two data module loaders produce " + TypeName(typeid(*module)));
  }
}

void DataManager::Save() {
  for (DataModuleLoader* loader : m_Loaders) loader->Save();
}

DataModule* DataManager::GetModule(const std::type_info& type) {
  auto it = m_DataModules.find(std::type_index(type));
  if (it != m_DataModules.end()) return it->second;
  Log::Error("Missing data of type: " + TypeName(type));
  return nullptr;
}

}  // namespace Ostrel::Framework

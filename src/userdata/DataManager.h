#pragma once
// Owns the loaders of the data modules and hands out the loaded modules by class. The manager is
// stored whole (its loaders' V and D) by LocalStorage; Save only refreshes the loaders.

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "userdata/DataModuleLoader.h"
#include "userdata/IDataModuleProvider.h"

namespace Ostrel::Framework {

class DataManager : public IDataModuleProvider {
 public:
  DataManager() = default;
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;
  ~DataManager() override = default;

  // Fills m_Loaders.
  virtual void Initialize() = 0;
  // Initialize, then load every loader in order. Two loaders of the same module class throw
  // std::logic_error; the loaders' own errors propagate.
  void Load();
  // Re-encodes every loader's module (V and D), in order.
  void Save();

  const std::vector<DataModuleLoader*>& Loaders() const { return m_Loaders; }

 protected:
  // Logs "Missing data of type: <class>" and returns null when that class was not loaded.
  DataModule* GetModule(const std::type_info& type) override;

  std::vector<DataModuleLoader*> m_Loaders;  // not owned: the subclass holds its loaders as fields
  std::unordered_map<std::type_index, DataModule*> m_DataModules;
};

}  // namespace Ostrel::Framework

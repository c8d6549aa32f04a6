#pragma once
// Keeps one data module: its stored version `V` and its compressed JSON text `D`, loads it (upgrading
// old versions through the chain of migrations) and re-encodes it on save.

#include <memory>
#include <string>

#include "userdata/DataModule.h"
#include "userdata/DataModuleErrors.h"

namespace Ostrel::Framework {

class DataModuleLoader {
 public:
  // Stored: the version of D (0: never saved) and the module as ZipHelper text.
  int V = 0;
  std::string D;

  DataModuleLoader() = default;
  DataModuleLoader(const DataModuleLoader&) = delete;
  DataModuleLoader& operator=(const DataModuleLoader&) = delete;
  virtual ~DataModuleLoader() = default;

  int m_Version() const { return V; }
  void m_Version(int version) { V = version; }
  const std::string& m_Data() const { return D; }
  void m_Data(std::string data) { D = std::move(data); }

  // Decodes D into the module of version V and migrates it to the newest version. Throws
  // DataModuleError for an unknown version or a D without a version (V 0), MissingMigrationError for a module
  // class without its migration, and the decoders' errors for malformed D. The module stays owned by the
  // loader.
  DataModule* Load();
  // V = the loaded version, D = the loaded module encoded again.
  void Save();

  DataModule* CurrentData() const { return m_CurrentData.get(); }
  int CurrentVersion() const { return m_CurrentVersion; }

  template <class Visitor>
  void VisitFields(Visitor& v) {
    v("V", V);
    v("D", D);
  }

 protected:
  // A fresh module of the class of `version`, with its field defaults; null for an unknown version.
  virtual std::unique_ptr<DataModule> GetDataModule(int version) = 0;

 private:
  std::unique_ptr<DataModule> m_CurrentData;
  int m_CurrentVersion = 0;
};

}  // namespace Ostrel::Framework

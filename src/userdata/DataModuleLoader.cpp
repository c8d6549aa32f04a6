#include "userdata/DataModuleLoader.h"

#include "platform/objects/TypeName.h"
#include "userdata/IDataMigration.h"
#include "userdata/ZipHelper.h"

namespace Ostrel::Framework {

DataModule* DataModuleLoader::Load() {
  // Version 0 means never saved: only an empty module is a first start. Stored data without its
  // version (missing, null or 0) cannot be decoded safely, and treating it as new would let the next
  // saves replace the profile and its previous copy with defaults.
  if (V == 0 && !D.empty()) throw DataModuleError("stored data without a version");
  if (V == 0) V = 1;
  std::unique_ptr<DataModule> module = GetDataModule(V);
  if (!module) throw DataModuleError("Missing DataModule for version " + std::to_string(V));
  if (V > 0 && !D.empty()) module->FromJson(ParseJson(ZipHelper::Decompress(D), "data module"));

  int version = V;
  while (std::unique_ptr<DataModule> next = GetDataModule(version + 1)) {
    auto* migration = dynamic_cast<IDataMigration*>(next.get());
    if (!migration) {
      const DataModule& found = *next;
      throw MissingMigrationError("DataModule is missing migration! Every 2nd+ DataModule has to have it! " +
                                  TypeName(typeid(found)));
    }
    migration->MigrateData(*module);
    module = std::move(next);
    ++version;
  }
  m_CurrentVersion = version;
  m_CurrentData = std::move(module);
  return m_CurrentData.get();
}

void DataModuleLoader::Save() {
  if (!m_CurrentData) throw std::logic_error("DataModuleLoader::Save before Load");
  V = m_CurrentVersion;
  D = ZipHelper::Compress(m_CurrentData->ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace Ostrel::Framework

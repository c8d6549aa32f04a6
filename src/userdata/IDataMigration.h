#pragma once
// Implemented by the module class of every version from 2 on: fills this (newer) module from the
// module of the version before it.

#include "userdata/DataModule.h"

namespace Ostrel::Framework {

class IDataMigration {
 public:
  virtual ~IDataMigration() = default;
  virtual void MigrateData(DataModule& oldData) = 0;
};

}  // namespace Ostrel::Framework

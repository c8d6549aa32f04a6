#pragma once
// Hands out loaded data modules by their class.

#include <type_traits>
#include <typeinfo>

#include "userdata/DataModule.h"

namespace Ostrel::Framework {

class IDataModuleProvider {
 public:
  virtual ~IDataModuleProvider() = default;

  // The loaded module of class TDataType, or null (the provider logs the miss).
  template <class TDataType>
  requires std::is_base_of_v<DataModule, TDataType> TDataType* Get() {
    return static_cast<TDataType*>(GetModule(typeid(TDataType)));
  }

 protected:
  virtual DataModule* GetModule(const std::type_info& type) = 0;
};

}  // namespace Ostrel::Framework

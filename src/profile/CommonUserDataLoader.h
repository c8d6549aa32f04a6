#pragma once
// The loader of the profile module. Version 1 is CommonUserData; there is no migration yet.

#include "profile/CommonUserData.h"
#include "userdata/DataModuleLoader.h"

namespace Ostrel::Game {

class CommonUserDataLoader final : public Framework::DataModuleLoader {
 protected:
  std::unique_ptr<Framework::DataModule> GetDataModule(int version) override {
    if (version == 1) return std::make_unique<CommonUserData>();
    return nullptr;
  }
};

}  // namespace Ostrel::Game

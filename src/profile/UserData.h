#pragma once
// The loaded modules as the rest of the game reads them.

#include "profile/CommonUserData.h"
#include "userdata/IDataModuleProvider.h"

namespace Ostrel::Game {

class UserData {
 public:
  CommonUserData* CommonData = nullptr;  // owned by the data manager

  void Initialize(Framework::IDataModuleProvider& dataProvider) {
    CommonData = dataProvider.Get<CommonUserData>();
  }
};

}  // namespace Ostrel::Game

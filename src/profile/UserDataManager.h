#pragma once
// The game's data manager: one loader, the profile's. Stored as
// {"m_CommonUserDataLoader":{"V":1,"D":"..."}}.

#include "profile/CommonUserDataLoader.h"
#include "userdata/DataManager.h"

namespace Ostrel::Game {

class UserDataManager final : public Framework::DataManager {
 public:
  CommonUserDataLoader m_CommonUserDataLoader;

  void Initialize() override { m_Loaders = {&m_CommonUserDataLoader}; }

  template <class V>
  void VisitFields(V& v) {
    v("m_CommonUserDataLoader", m_CommonUserDataLoader);
  }
};

}  // namespace Ostrel::Game

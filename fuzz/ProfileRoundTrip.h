#pragma once
// The profile as the game reads it at start: the stored file through the profile service. Whatever
// the file holds, the service either reads it or sets it aside and starts from defaults (never an
// escaping exception or a sanitizer report); what it read, it saves, and that file reads back as
// the same profile.

#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "profile/User.h"
#include "userdata/LocalStorage.h"

namespace Ostrel::Fuzz {

inline Framework::Json LoadedModule(const Game::User& user) {
  return user.DataModules->m_CommonUserDataLoader.CurrentData()->ToJson();
}

inline void CheckProfile(const std::string& stored) {
  namespace fs = std::filesystem;
  ClearData();
  const fs::path storage = DataRoot() / Framework::LocalStorage::FOLDER;
  const fs::path file = storage / (std::string(Game::User::USER_DATA_KEY) + ".dat");
  fs::create_directories(storage);
  WriteFile(file, stored);

  auto first = std::make_unique<Game::User>();
  first->OnStart();
  // Gone: it could not be read and was set aside (the defaults are loaded then).
  if (!fs::exists(file)) return;
  const auto text = [](const Framework::Json& j) {
    return j.dump(-1, ' ', false, Framework::Json::error_handler_t::replace);
  };
  std::string before = text(LoadedModule(*first));
  if (!first->Save()) Fail("a profile that was read could not be saved");

  auto second = std::make_unique<Game::User>();
  second->OnStart();
  if (!fs::exists(file)) Fail("the file saved from a readable profile does not read back");
  std::string after = text(LoadedModule(*second));
  if (after != before) Fail("the saved profile reads back different:\n" + before + "\n" + after);
}

}  // namespace Ostrel::Fuzz

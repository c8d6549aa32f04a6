#pragma once
// The player's profile service: loads the stored profile when the services start, hands it out as
// plain fields, and writes it back whenever a caller asks (Save). Also counts what happens during
// this run (SessionData).
//
// Nothing is ever lost to a bad file. Every save keeps the file it replaces as the previous copy
// (USER_DATA_KEY + ".previous") and writes the new one atomically. A stored file that cannot be read
// (not JSON, bad Base64 or gzip, more than 16 MiB once inflated, a module that does not parse, a
// payload without its version or with one this build does not know)
// is reported with its path and the reason and moved aside under a new name, never overwritten or
// deleted; the previous copy is loaded instead, or the defaults when there is none.

#include <memory>
#include <string>

#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Component.h"
#include "profile/SessionData.h"
#include "profile/UserData.h"
#include "profile/UserDataManager.h"

namespace Ostrel::Game {

class User final : public Framework::Component, public Framework::IStarteable, public Framework::IUpdateable {
  OSTREL_KEYS(User, Framework::Component, Framework::IStarteable, Framework::IUpdateable)

 public:
  static constexpr const char* USER_DATA_KEY = "SandboxUserDataModules";
  static constexpr const char* PREVIOUS_DATA_KEY = "SandboxUserDataModules.previous";

  UserData Data;
  Framework::IDataModuleProvider* DataModuleProvider = nullptr;
  Ostrel::Game::SessionData SessionData;
  std::unique_ptr<UserDataManager> DataModules;

  // A scene object "User" that survives scene changes, carrying the service.
  static User* CreateUser();

  void OnStart() override { Load(); }
  void OnUpdate() override {}

  void Load();
  // Re-encodes the modules and writes the profile file. A write that fails is logged and leaves the
  // stored files as they were; the changes stay pending and false is returned.
  bool Save();
  // Counts a change without saving; ChangeSave saves only when a change was counted.
  void IncreaseVersion() { ++m_Version; }
  void ChangeSave() {
    if (m_Version > 0) Save();
  }
  int PendingChanges() const { return m_Version; }
  // How many saves have failed in this run (the window tells the player when it grows).
  int FailedSaves() const { return m_FailedSaves; }
  // After the stored profile was erased on purpose (a tester's "clear data" before quitting): no
  // later save may write the old profile back.
  void StopSaving() { m_SavingStopped = true; }
  bool SavingStopped() const { return m_SavingStopped; }

 private:
  // The loaded manager of one stored file, or null when the file is missing, empty or unreadable
  // (then it has been reported and moved aside).
  static std::unique_ptr<UserDataManager> LoadStored(const std::string& dataId);

  int m_Version = 0;
  int m_FailedSaves = 0;
  // The profile file on disk was read or written whole by this service, so it may become the
  // previous copy at the next save.
  bool m_StoredFileGood = false;
  bool m_SavingStopped = false;
};

}  // namespace Ostrel::Game

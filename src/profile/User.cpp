#include "profile/User.h"

#include "platform/math/Saturating.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"
#include "userdata/LocalStorage.h"

namespace Ostrel::Game {

using namespace Ostrel::Framework;

User* User::CreateUser() {
  Scene* scene = SceneManager::ActiveScene();
  SceneObject* object = SceneObject::Create("User", nullptr, scene ? scene : SceneManager::PersistentScene());
  SceneManager::KeepAcrossScenes(object);
  return object->AddComponent<User>();
}

std::unique_ptr<UserDataManager> User::LoadStored(const std::string& dataId) {
  std::string reason;
  try {
    std::unique_ptr<UserDataManager> manager = LocalStorage::Load<UserDataManager>(dataId);
    if (manager) manager->Load();
    return manager;
  } catch (const std::runtime_error& e) {
    reason = e.what();
  } catch (const Json::exception& e) {
    reason = e.what();
  }
  // A missing migration is a mistake in the code (std::logic_error) and is not caught above: the file
  // is fine and must stay where it is.
  std::string path = LocalStorage::GetFilePathFromId(dataId);
  std::string kept;
  try {
    kept = "it is kept as " + LocalStorage::MoveAside(dataId);
  } catch (const StorageError& e) {
    kept = std::string("it could not be moved aside (") + e.what() + ")";
  }
  Log::Error("The stored profile " + path + " cannot be read: " + reason + "; " + kept);
  return nullptr;
}

void User::Load() {
  try {
    LocalStorage::RemoveStaleTemporaries();
  } catch (const StorageError& e) {
    // A leftover of a save cut short costs only its space; a read-only disk must not stop the start.
    Log::Warning(std::string("A leftover of an earlier save could not be removed: ") + e.what());
  }
  DataModules = LoadStored(USER_DATA_KEY);
  m_StoredFileGood = DataModules != nullptr;
  if (!DataModules) {
    DataModules = LoadStored(PREVIOUS_DATA_KEY);
    if (DataModules)
      Log::Warning("Loaded the previous copy of the profile, " +
                   LocalStorage::GetFilePathFromId(PREVIOUS_DATA_KEY));
  }
  if (!DataModules) {
    DataModules = std::make_unique<UserDataManager>();
    DataModules->Load();
  }
  DataModuleProvider = DataModules.get();
  Data.Initialize(*DataModuleProvider);
}

bool User::Save() {
  if (m_SavingStopped) return true;
  if (!DataModules) throw std::logic_error("User::Save before Load");
  int pending = m_Version;
  m_Version = 0;
  DataModules->Save();
  try {
    // The file on disk becomes the previous copy only when it is known to be whole and readable. It
    // stays in place meanwhile, so a crash at any moment leaves a profile file to load.
    if (m_StoredFileGood) LocalStorage::KeepCopy(USER_DATA_KEY, PREVIOUS_DATA_KEY);
    LocalStorage::Save(USER_DATA_KEY, *DataModules);
  } catch (const StorageError& e) {
    // A full or failing disk must not end the game: both writes are atomic, so the stored profile is
    // the old one whole, or the new one when only the folder's sync after the rename failed; the
    // changes stay counted for the next save.
    m_Version = pending + 1;
    m_FailedSaves = SaturatingIncrement(m_FailedSaves);
    Log::Error("The profile could not be saved to " + LocalStorage::GetFilePathFromId(USER_DATA_KEY) + ": " +
               e.what() + "; the stored profile stays readable and the next save tries again");
    return false;
  }
  m_StoredFileGood = true;
  return true;
}

}  // namespace Ostrel::Game

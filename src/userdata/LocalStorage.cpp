/*
 * Maps a data id to one .dat file and leaves the file work to Storage. Storage calls take a key
 * relative to the data folder, while the full path serves callers and error messages. SaveText
 * makes sure the folder exists before it writes; ClearAll and RemoveStaleTemporaries do nothing
 * when it is missing.
 */
#include "userdata/LocalStorage.h"

#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"

namespace Ostrel::Framework {

std::string LocalStorage::persistentDataPath() {
  return (DataFolder::Path() / FOLDER).string() + "/";
}

std::string LocalStorage::GetFilePathFromId(const std::string& dataId) {
  return persistentDataPath() + dataId + ".dat";
}

std::string LocalStorage::KeyFromId(const std::string& dataId) {
  return std::string(FOLDER) + "/" + dataId + ".dat";
}

void LocalStorage::CheckDataPath() {
  if (!Storage::FolderExists(FOLDER)) Storage::CreateFolder(FOLDER);
}

void LocalStorage::ClearAll() {
  if (!Storage::FolderExists(FOLDER)) return;
  for (const std::string& name : Storage::ListFolder(FOLDER)) {
    std::string key = std::string(FOLDER) + "/" + name;
    // A link is removed itself, never followed.
    if (!Storage::DeleteFolder(key)) Storage::DeleteFile(key);
  }
}

std::optional<std::string> LocalStorage::LoadText(const std::string& dataId) {
  std::optional<std::string> text = Storage::ReadText(KeyFromId(dataId));
  // An empty file counts as missing, so Load returns none instead of failing to parse it as JSON
  // or a number.
  if (text && text->empty()) return std::nullopt;
  return text;
}

void LocalStorage::SaveText(const std::string& dataId, std::string_view text) {
  CheckDataPath();
  Storage::WriteText(KeyFromId(dataId), text);
}

bool LocalStorage::Exists(const std::string& dataId) {
  return Storage::FileExists(KeyFromId(dataId));
}

bool LocalStorage::KeepCopy(const std::string& dataId, const std::string& newId) {
  return Storage::KeepCopy(KeyFromId(dataId), KeyFromId(newId));
}

void LocalStorage::RemoveStaleTemporaries() {
  if (Storage::FolderExists(FOLDER)) Storage::RemoveStaleTemporaries(FOLDER);
}

std::string LocalStorage::MoveAside(const std::string& dataId) {
  // Storage gives back a name relative to the data folder, which is joined here into a full path.
  return (DataFolder::Path() / Storage::MoveAside(KeyFromId(dataId))).string();
}

}  // namespace Ostrel::Framework

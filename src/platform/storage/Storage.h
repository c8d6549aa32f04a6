#pragma once
// Files and folders inside the persistent data folder (DataFolder), addressed by keys: relative
// paths such as "LocalStorage/SandboxUserDataModules.dat".
//
// A key can never reach outside the data folder: an absolute key, a ".." component, or a path that
// leads out through a symbolic link throws StorageError, as does every failed file operation.
// Text is read and written whole, as UTF-8 bytes. WriteText is atomic: the text goes to a temporary
// file in the same folder, is flushed to disk, renamed over the old file and the folder is synced,
// so a crash or power loss at any moment leaves either the old file or the new one.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Framework {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Storage {
 public:
  // The absolute path of a key (the empty key is the data folder itself); StorageError when the key
  // would escape the data folder.
  static std::filesystem::path Resolve(std::string_view key);

  static bool FileExists(std::string_view key);
  static bool FolderExists(std::string_view key);
  // Creates the folder and any missing folders above it (the data folder included).
  static void CreateFolder(std::string_view key);
  // Names of the files and folders directly in a folder, sorted; empty when it does not exist.
  static std::vector<std::string> ListFolder(std::string_view key);
  // Deletes one file; false when there was none.
  static bool DeleteFile(std::string_view key);
  // Deletes a folder with everything in it (links inside are removed, never followed).
  static bool DeleteFolder(std::string_view key);

  // The whole file as text; nullopt when it does not exist.
  static std::optional<std::string> ReadText(std::string_view key);
  // Atomically replaces the file (its folder must exist).
  static void WriteText(std::string_view key, std::string_view text);
  // The same for a file anywhere, named by a path the caller has checked (content tools writing
  // under the content folder).
  static void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
  // Renames a file, atomically replacing `to`, and syncs the folder.
  static void Rename(std::string_view from, std::string_view to);
  // Makes `to` a copy of the file `from` that later writes of `from` leave alone, replacing `to`
  // atomically and syncing the folder. A hard link where the file system has them (no data is
  // copied: WriteText never changes a file in place), else a written copy. False when `from` is
  // missing.
  static bool KeepCopy(std::string_view from, std::string_view to);
  // Deletes the temporary files that WriteText calls of processes no longer running left in a
  // folder (a crash in the middle of a write); returns how many.
  static int RemoveStaleTemporaries(std::string_view folder);
  // Renames a file that could not be read to "<key>.<tag>-<UTC time>" (with "-2", "-3"... when that
  // exists), so it is kept for inspection and never overwritten; returns the new key.
  static std::string MoveAside(std::string_view key, std::string_view tag = "damaged");

  // A run that must leave the data folder as it found it (a replay shown in the window): every
  // call above that would change a file or folder does nothing (DeleteFile, DeleteFolder and
  // KeepCopy return false, MoveAside returns the key, RemoveStaleTemporaries 0); reads go on.
  static void SetReadOnly(bool readOnly);
  static bool ReadOnly();
  // Called after every change that succeeded (a folder made, a file written, renamed, copied or
  // deleted): the browser copies the data folder to lasting storage then. Main thread; empty
  // (the default) for none.
  static void SetChangeListener(std::function<void()> listener);
};

}  // namespace Ostrel::Framework

/*
 * Maps keys to paths under the data folder and works on them with POSIX calls and std::filesystem.
 * Calls that take a key pass it through Resolve, which rejects one that leads out of the folder.
 * New content is written to a temporary file beside the target and renamed over it, then the
 * folder is synced and Changed tells the listener. The read-only flag, the listener and the
 * counters behind temporary names are shared by the whole process.
 */
#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace Ostrel::Framework {

namespace {

// The error number comes in as an argument because closing a descriptor or removing a file on the
// way here may overwrite errno.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
  throw StorageError(what + " " + path.string() + ": " + std::strerror(error));
}

// Is `path` the folder `root` or below it? Both are canonical, so a plain component comparison is
// exact.
bool IsInside(const fs::path& path, const fs::path& root) {
  // Comparing components, not characters, keeps "/data/saves" out of the root "/data/save",
  // although the strings share a prefix.
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator of the root
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open folder", folder, errno);
  // Some file systems cannot sync a folder (EINVAL); the rename itself is still atomic there.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int error = errno;
    ::close(fd);
    Fail("cannot sync folder", folder, error);
  }
  ::close(fd);
}

// A write may take fewer bytes than asked: of 10000 bytes a call may accept 4096, and the next
// then starts at byte 4096 with 5904 left. An interrupted call is simply repeated. The descriptor
// stays open on failure, so the caller must close it.
void WriteAll(int fd, std::string_view text, const fs::path& path) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path, errno);
    }
    data += n;
    left -= std::size_t(n);
  }
}

// The static lives inside a function so it is built on first use, whatever the order of start-up
// across source files.
std::function<void()>& ChangeListener() {
  static std::function<void()> listener;
  return listener;
}

void Changed() {
  if (ChangeListener()) ChangeListener()();
}

// The stamp has fixed width, 16 characters, so names that differ only in it sort by time, and it
// holds no colon or separator.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

fs::path Storage::Resolve(std::string_view key) {
  const fs::path root = fs::weakly_canonical(DataFolder::Path());
  if (key.find('\0') != std::string_view::npos) throw StorageError("storage key contains a NUL character");
  const fs::path relative(key);
  // Appending an absolute path with "/" would discard the root, so such keys are refused before
  // the join.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    throw StorageError("storage key '" + std::string(key) + "' is an absolute path");
  for (const auto& part : relative)
    if (part == "..") throw StorageError("storage key '" + std::string(key) + "' leaves the data folder");
  // Symbolic links inside the data folder are resolved before the check, so one that points out of
  // it is refused as well.
  fs::path full = fs::weakly_canonical(root / relative);
  if (!IsInside(full, root))
    throw StorageError("storage key '" + std::string(key) + "' leads outside the data folder");
  // The path returned still has its links unresolved; full served only for the check. Deleting can
  // therefore act on a link itself. The empty key is handled apart because root / "" would end in
  // a separator and compare unequal to root.
  return key.empty() ? root : root / relative.lexically_normal();
}

bool Storage::FileExists(std::string_view key) {
  std::error_code error;
  return fs::is_regular_file(Resolve(key), error);
}

bool Storage::FolderExists(std::string_view key) {
  std::error_code error;
  return fs::is_directory(Resolve(key), error);
}

namespace {
std::atomic<bool> s_ReadOnly{false};
}  // namespace

void Storage::SetReadOnly(bool readOnly) {
  s_ReadOnly = readOnly;
}

bool Storage::ReadOnly() {
  return s_ReadOnly;
}

void Storage::CreateFolder(std::string_view key) {
  // In read-only mode the changing calls return before the key is resolved, so even a bad key
  // raises no error then.
  if (ReadOnly()) return;
  fs::path path = Resolve(key);
  std::error_code error;
  fs::create_directories(path, error);
  // ENOTDIR stands in when the system reported no error but the path is still not a folder.
  // Changed runs below even if the folder was already there.
  if (error || !fs::is_directory(path)) Fail("cannot create folder", path, error ? error.value() : ENOTDIR);
  Changed();
}

std::vector<std::string> Storage::ListFolder(std::string_view key) {
  fs::path path = Resolve(key);
  std::vector<std::string> names;
  std::error_code error;
  if (!fs::is_directory(path, error)) return names;
  for (const auto& entry : fs::directory_iterator(path, error))
    names.push_back(entry.path().filename().string());
  if (error) Fail("cannot list folder", path, error.value());
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool Storage::DeleteFile(std::string_view key) {
  if (ReadOnly()) return false;
  fs::path path = Resolve(key);
  std::error_code error;
  // fs::remove would also delete an empty folder, so folders are refused first. symlink_status
  // does not follow links, so a link to a folder passes and only the link is removed.
  if (fs::is_directory(fs::symlink_status(path, error))) throw StorageError(path.string() + " is a folder");
  bool removed = fs::remove(path, error);
  if (error) Fail("cannot delete", path, error.value());
  if (removed) Changed();
  return removed;
}

bool Storage::DeleteFolder(std::string_view key) {
  if (ReadOnly()) return false;
  fs::path path = Resolve(key);
  if (path == Resolve("")) throw StorageError("the data folder itself cannot be deleted");
  std::error_code error;
  // A link to a folder does not count as a folder here: the call returns false and leaves both
  // link and target alone.
  if (!fs::is_directory(fs::symlink_status(path, error))) return false;
  fs::remove_all(path, error);
  if (error) Fail("cannot delete folder", path, error.value());
  Changed();
  return true;
}

std::optional<std::string> Storage::ReadText(std::string_view key) {
  fs::path path = Resolve(key);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file gives nullopt; other failures, such as denied access, throw, so callers
    // can tell "nothing saved yet" from "cannot be read".
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot open", path, errno);
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Fail("cannot read", path, error);
    }
    if (n == 0) break;
    text.append(buffer, std::size_t(n));
  }
  ::close(fd);
  return text;
}

void Storage::WriteText(std::string_view key, std::string_view text) {
  if (ReadOnly()) return;
  WriteFileAtomically(Resolve(key), text);
}

void Storage::WriteFileAtomically(const fs::path& path, std::string_view text) {
  // Unique per process and call, so two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  fs::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  // O_EXCL makes the open fail if the name is already taken, instead of writing into another file.
  // The target ends up with this file's mode, 0600, since the rename puts the new file in its
  // place.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot create", temporary, errno);
  try {
    WriteAll(fd, text, temporary);
    // The data must reach the disk before the rename; otherwise a power loss could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) Fail("cannot flush", temporary, errno);
    if (::close(fd) != 0) {
      // A value of -1 tells the handler below that the descriptor is finished with and must not be
      // closed again.
      fd = -1;
      Fail("cannot close", temporary, errno);
    }
    fd = -1;
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // If this throws, the new file is already in place, but the listener is not called.
  SyncFolder(path.parent_path());
  Changed();
}

void Storage::Rename(std::string_view from, std::string_view to) {
  if (ReadOnly()) return;
  fs::path source = Resolve(from), target = Resolve(to);
  if (::rename(source.c_str(), target.c_str()) != 0) Fail("cannot rename", source, errno);
  SyncFolder(target.parent_path());
  // A move between folders changes two directories, so the source folder needs its own sync.
  if (source.parent_path() != target.parent_path()) SyncFolder(source.parent_path());
  Changed();
}

bool Storage::KeepCopy(std::string_view from, std::string_view to) {
  if (ReadOnly()) return false;
  fs::path source = Resolve(from), target = Resolve(to);
  static std::atomic<unsigned> counter{0};
  fs::path temporary = target;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-link" + std::to_string(counter++);
  // link() fails when its target exists, so the link is made under a temporary name and renamed
  // over the target.
  if (::link(source.c_str(), temporary.c_str()) != 0) {
    if (errno == ENOENT) return false;
    // These errors mean that a hard link is not possible here, so the content is copied through
    // ReadText and WriteText instead.
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP && errno != EOPNOTSUPP)
      Fail("cannot link", source, errno);
    std::optional<std::string> text = ReadText(from);
    if (!text) return false;
    WriteText(to, *text);
    return true;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    Fail("cannot replace", target, error);
  }
  SyncFolder(target.parent_path());
  Changed();
  return true;
}

int Storage::RemoveStaleTemporaries(std::string_view folder) {
  if (ReadOnly()) return 0;
  int removed = 0;
  for (const std::string& name : ListFolder(folder)) {
    // "<name>.tmp-<pid>-<n>": WriteText's and KeepCopy's temporary files.
    auto mark = name.rfind(".tmp-");
    if (mark == std::string::npos) continue;
    const char* digits = name.c_str() + mark + 5;
    char* end = nullptr;
    // For "a.json.tmp-123-0" the digits start five characters after the mark, strtol yields 123
    // and end stops at "-". KeepCopy's "-link0" ending passes too. Zero and negative numbers are
    // skipped because kill would take them as process groups.
    long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) continue;
    // Signal 0 sends nothing and only probes the process. Just ESRCH proves it gone; EPERM means
    // it exists under another user, so its file stays.
    if (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    std::string key = std::string(folder) + (folder.empty() ? "" : "/") + name;
    if (FileExists(key) && DeleteFile(key)) ++removed;
  }
  return removed;
}

std::string Storage::MoveAside(std::string_view key, std::string_view tag) {
  if (ReadOnly()) return std::string(key);
  std::string base = std::string(key) + "." + std::string(tag) + "-" + UtcStamp();
  std::string target = base;
  // Rename replaces its target, so a free name is sought first: base, then base-2, base-3. Not
  // following links makes a dangling link count as taken.
  for (int n = 2; fs::exists(fs::symlink_status(Resolve(target))); ++n)
    target = base + "-" + std::to_string(n);
  Rename(key, target);
  return target;
}

void Storage::SetChangeListener(std::function<void()> listener) {
  ChangeListener() = std::move(listener);
}

}  // namespace Ostrel::Framework

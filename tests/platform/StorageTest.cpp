/*
 * Checks how the data folder is chosen and that Storage keeps to it. Storage takes keys relative
 * to that folder, and the tests look at the result both through Storage and through the file
 * system directly. Read-only mode and the change listener are static settings, so a test that sets
 * one has to undo it before it ends. One test also starts a short-lived child process to get the
 * process number of a process that is gone.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TempDataFolder.h"
#include "platform/storage/DataFolder.h"

using namespace Ostrel::Framework;
namespace fs = std::filesystem;

namespace {

// Reads past Storage in binary mode, so the bytes on disk are compared and not what ReadText makes
// of them. A missing file gives an empty string.
std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolderTest, SetterBeatsEnvironmentWhichBeatsXdg) {
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  ::unsetenv("KORVANE_DATA_DIR");
  // An empty path takes back an earlier SetPath, so the environment decides again.
  DataFolder::SetPath({});
  EXPECT_EQ(DataFolder::Path(), fs::path("/xdg/data/korvane"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
  EXPECT_EQ(DataFolder::Path(), fs::path("/home/player/.local/share/korvane"));
  ::setenv("KORVANE_DATA_DIR", "/from/env", 1);
  EXPECT_EQ(DataFolder::Path(), fs::path("/from/env"));

  const char* args[] = {"korvane", "--frames", "3", "--data-dir", "/from/flag", "--x"};
  std::vector<char*> argv;
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  // Laid out as main receives it: six arguments and a closing null that argc doesn't count. Taking
  // out the flag and its value leaves 4, moves --x from index 5 to 3 and the null to 4.
  argv.push_back(nullptr);
  int argc = int(argv.size()) - 1;
  EXPECT_TRUE(DataFolder::ApplyCommandLine(argc, argv.data()));
  EXPECT_EQ(DataFolder::Path(), fs::path("/from/flag"));
  ASSERT_EQ(argc, 4);
  EXPECT_STREQ(argv[3], "--x");
  EXPECT_EQ(argv[4], nullptr);
  DataFolder::SetPath({});
  ::unsetenv("KORVANE_DATA_DIR");
}

TEST(StorageTest, KeysThatEscapeTheDataFolderAreRefused) {
  TempDataFolder folder;
  fs::path outside = folder.Path().parent_path() / (folder.Path().filename().string() + "-outside");
  fs::create_directories(outside);
  fs::create_symlink(outside, folder.Path() / "link-out");
  fs::create_directories(folder.Path() / "inner");
  fs::create_symlink(folder.Path() / "inner", folder.Path() / "link-in");

  // The keys leave the folder by climbing with "..", by an absolute path, or through a link.
  // Looking at the text of the key alone would miss the link.
  for (const char* key : {"../x.dat", "a/../../x", "/etc/passwd", "..", "link-out/x.dat", "link-out"}) {
    EXPECT_THROW(Storage::Resolve(key), StorageError) << key;
    EXPECT_THROW(Storage::WriteText(key, "x"), StorageError) << key;
    EXPECT_THROW(Storage::ReadText(key), StorageError) << key;
  }
  EXPECT_THROW(Storage::DeleteFolder("link-out"), StorageError);
  // The empty key names the data folder itself, which must not be deleted.
  EXPECT_THROW(Storage::DeleteFolder(""), StorageError);
  EXPECT_TRUE(fs::exists(outside));

  // Links that stay inside, and names that merely contain dots, are fine.
  Storage::WriteText("link-in/a..b.txt", "inside");
  EXPECT_EQ(ReadRaw(folder.Path() / "inner" / "a..b.txt"), "inside");
  fs::remove_all(outside);
}

TEST(StorageTest, FilesAndFoldersInsideTheDataFolder) {
  TempDataFolder folder;
  EXPECT_FALSE(Storage::ReadText("none.txt").has_value());
  EXPECT_FALSE(Storage::FolderExists("a"));
  Storage::CreateFolder("a/b/c");
  EXPECT_TRUE(Storage::FolderExists("a/b"));
  const std::string text = "Ünïcode \xF0\x9F\x98\x80 and a NUL \0 inside";
  Storage::WriteText("a/b/file.txt", std::string(text.data(), text.size()));
  Storage::WriteText("a/b/file.txt", text);  // replaces, never appends
  EXPECT_EQ(Storage::ReadText("a/b/file.txt"), text);
  EXPECT_EQ(ReadRaw(folder.Path() / "a/b/file.txt"), text);  // raw UTF-8 bytes, no byte-order mark
  EXPECT_EQ(Storage::ListFolder("a/b"), (std::vector<std::string>{"c", "file.txt"}));  // no temporary left

  std::string aside = Storage::MoveAside("a/b/file.txt");
  std::string second;
  Storage::WriteText("a/b/file.txt", "again");
  // The same key is moved aside twice; the second call has to pick another name, or it would
  // overwrite the first file.
  second = Storage::MoveAside("a/b/file.txt");
  EXPECT_NE(aside, second);
  EXPECT_EQ(Storage::ReadText(aside), text);
  EXPECT_EQ(Storage::ReadText(second), "again");
  EXPECT_FALSE(Storage::FileExists("a/b/file.txt"));

  EXPECT_TRUE(Storage::DeleteFile(aside));
  EXPECT_FALSE(Storage::DeleteFile(aside));
  EXPECT_TRUE(Storage::DeleteFolder("a"));
  EXPECT_FALSE(Storage::FolderExists("a"));
  EXPECT_TRUE(fs::is_directory(folder.Path()));
  // WriteText doesn't create a missing parent folder; CreateFolder has to come first.
  EXPECT_THROW(Storage::WriteText("missing-folder/x.txt", "x"), StorageError);
}

// A replay shown in the window leaves the data folder exactly as it was; reads go on.
TEST(StorageTest, ReadOnlyChangesNothingInTheDataFolder) {
  TempDataFolder folder;
  Storage::CreateFolder("a");
  Storage::WriteText("a/file.txt", "kept");
  // Switches writing back on even if an exception ends the test early; otherwise later tests would
  // find their writes ignored.
  struct Restore {
    ~Restore() { Storage::SetReadOnly(false); }
  } restore;
  Storage::SetReadOnly(true);
  Storage::WriteText("a/file.txt", "changed");
  Storage::WriteText("a/new.txt", "new");
  Storage::CreateFolder("b");
  Storage::Rename("a/file.txt", "a/renamed.txt");
  EXPECT_FALSE(Storage::KeepCopy("a/file.txt", "a/copy.txt"));
  EXPECT_EQ(Storage::MoveAside("a/file.txt"), "a/file.txt");
  EXPECT_FALSE(Storage::DeleteFile("a/file.txt"));
  EXPECT_FALSE(Storage::DeleteFolder("a"));
  EXPECT_EQ(Storage::ReadText("a/file.txt"), "kept");
  EXPECT_EQ(Storage::ListFolder("a"), (std::vector<std::string>{"file.txt"}));
  EXPECT_EQ(Storage::ListFolder(""), (std::vector<std::string>{"a"}));
  Storage::SetReadOnly(false);
  Storage::WriteText("a/file.txt", "changed");
  EXPECT_EQ(Storage::ReadText("a/file.txt"), "changed");
}

// The browser copies the data folder to lasting storage after each change: every change that
// succeeded is told, a failed one or one that changed nothing is not.
TEST(StorageTest, TheChangeListenerHearsEachChangeThatSucceeded) {
  TempDataFolder folder;
  int changes = 0;
  Storage::SetChangeListener([&] { ++changes; });
  Storage::CreateFolder("a");
  Storage::WriteText("a/f.txt", "x");
  EXPECT_TRUE(Storage::KeepCopy("a/f.txt", "a/g.txt"));
  Storage::Rename("a/g.txt", "a/h.txt");
  EXPECT_TRUE(Storage::DeleteFile("a/h.txt"));
  EXPECT_EQ(changes, 5);
  EXPECT_FALSE(Storage::DeleteFile("a/h.txt"));
  EXPECT_FALSE(Storage::KeepCopy("a/none.txt", "a/g.txt"));
  EXPECT_THROW(Storage::WriteText("missing/x.txt", "x"), StorageError);
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(Storage::DeleteFolder("a"));
  EXPECT_EQ(changes, 6);
  // The listener captures a local by reference, so it must be detached before the test returns.
  Storage::SetChangeListener(nullptr);
  Storage::CreateFolder("b");
  EXPECT_EQ(changes, 6);
}

}  // namespace

namespace {

TEST(StorageTest, KeptCopyOutlivesLaterWritesAndStaleTemporariesGo) {
  TempDataFolder folder;
  EXPECT_FALSE(Storage::KeepCopy("a.txt", "a.copy"));
  Storage::WriteText("a.txt", "first");
  EXPECT_TRUE(Storage::KeepCopy("a.txt", "a.copy"));
  Storage::WriteText("a.txt", "second");
  EXPECT_EQ(Storage::ReadText("a.copy"), "first");
  EXPECT_TRUE(Storage::KeepCopy("a.txt", "a.copy"));  // replaces the older copy
  Storage::WriteText("a.txt", "third");
  EXPECT_EQ(Storage::ReadText("a.copy"), "second");

  // A temporary file of a process that is gone is removed; this process's and other names stay.
  pid_t gone = fork();
  // _exit leaves without running the exit handlers or flushing the output buffers that the child
  // inherited from the test program.
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie and its process number is still in
  // use.
  waitpid(gone, nullptr, 0);
  std::string stale = "a.txt.tmp-" + std::to_string(gone) + "-0";
  std::string mine = "a.txt.tmp-" + std::to_string(getpid()) + "-7";
  // One name carries the ended child's number, one this process's own, and one has no number at
  // all, so just the first is removed.
  for (const std::string& name : {stale, mine, std::string("notes.tmp-x")}) Storage::WriteText(name, "x");
  EXPECT_EQ(Storage::RemoveStaleTemporaries(""), 1);
  EXPECT_EQ(Storage::ListFolder(""), (std::vector<std::string>{"a.copy", "a.txt", mine, "notes.tmp-x"}));
}

}  // namespace

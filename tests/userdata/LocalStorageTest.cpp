/*
 * Runs the key-value file store against a temporary data folder. Each key becomes one .dat file
 * under LocalStorage, scalars as plain text and records as JSON, and loading reverses that by the
 * requested type. The tests also read the files directly, so a mistake shared by saving and
 * loading would still show.
 */
#include "userdata/LocalStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/TempDataFolder.h"
#include "profile/UserDataManager.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
namespace fs = std::filesystem;

namespace {

// VisitFields hands the visitor each key with a reference to its field, so one list can serve both
// writing and reading. The initial values are what a load leaves in place for absent keys.
struct Record {
  int Count = 3;
  std::string Name = "default";
  template <class V>
  void VisitFields(V& v) {
    v("Count", Count);
    v("Name", Name);
  }
};

TEST(LocalStorageTest, KeysAreFilesOfTheStorageFolder) {
  TempDataFolder folder;
  EXPECT_EQ(LocalStorage::GetFilePathFromId("Key"), folder.Path().string() + "/LocalStorage/Key.dat");
  // A missing key gives an empty optional for a scalar but a null pointer for a record.
  EXPECT_FALSE(LocalStorage::Load<int>("number").has_value());
  EXPECT_EQ(LocalStorage::Load<Record>("record"), nullptr);

  LocalStorage::Save("number", -42);
  LocalStorage::Save("flag", true);
  LocalStorage::Save("ratio", 0.1f);
  LocalStorage::Save("text", std::string("caf\xC3\xA9"));
  LocalStorage::Save("record", Record{7, "x"});
  std::ifstream in(folder.Path() / "LocalStorage" / "number.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "-42");
  EXPECT_EQ(LocalStorage::Load<int>("number"), -42);
  EXPECT_EQ(LocalStorage::Load<bool>("flag"), true);
  EXPECT_EQ(LocalStorage::Load<float>("ratio"), 0.1f);
  EXPECT_EQ(LocalStorage::Load<std::string>("text"), "caf\xC3\xA9");
  auto record = LocalStorage::Load<Record>("record");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Count, 7);
  EXPECT_EQ(record->Name, "x");

  // A record file missing a key keeps that field's default; an empty file is no value at all.
  LocalStorage::SaveText("record", R"({"Name":"y","Other":1})");
  // The unmatched key "Other" does not stop the load.
  EXPECT_EQ(LocalStorage::Load<Record>("record")->Count, 3);
  LocalStorage::SaveText("record", "");
  EXPECT_EQ(LocalStorage::Load<Record>("record"), nullptr);
  LocalStorage::SaveText("number", "12abc");
  // Trailing text makes the whole number invalid; it is not read as 12.
  EXPECT_THROW(LocalStorage::Load<int>("number"), std::invalid_argument);
}

TEST(LocalStorageTest, ManagerIsStoredInItsExactForm) {
  TempDataFolder folder;
  UserDataManager manager;
  manager.Load();
  manager.Save();
  LocalStorage::Save("SandboxUserDataModules", manager);
  std::ifstream in(folder.Path() / "LocalStorage" / "SandboxUserDataModules.dat", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // D is copied from the manager, so this pins the wrapper alone: key order, no spaces and no
  // final newline.
  EXPECT_EQ(text, R"({"m_CommonUserDataLoader":{"V":1,"D":")" + manager.m_CommonUserDataLoader.D + "\"}}");
}

TEST(LocalStorageTest, ClearAllEmptiesTheFolderButKeepsIt) {
  TempDataFolder folder;
  LocalStorage::ClearAll();  // no folder yet: nothing to do
  EXPECT_FALSE(fs::exists(folder.Path() / "LocalStorage"));
  LocalStorage::Save("a", 1);
  // Two levels with a file at the bottom, so removing only direct entries or empty folders would
  // not be enough.
  fs::create_directories(folder.Path() / "LocalStorage" / "nested" / "deeper");
  std::ofstream(folder.Path() / "LocalStorage" / "nested" / "deeper" / "f.dat") << "x";
  fs::create_directories(folder.Path() / "elsewhere");
  fs::create_directory_symlink(folder.Path() / "elsewhere", folder.Path() / "LocalStorage" / "link");
  std::ofstream(folder.Path() / "elsewhere" / "keep.txt") << "kept";
  std::ofstream(folder.Path() / "beside.txt") << "kept";

  LocalStorage::ClearAll();
  EXPECT_TRUE(fs::is_directory(folder.Path() / "LocalStorage"));
  EXPECT_TRUE(fs::is_empty(folder.Path() / "LocalStorage"));
  // A link is removed, not followed; files outside the storage folder stay.
  EXPECT_TRUE(fs::exists(folder.Path() / "elsewhere" / "keep.txt"));
  EXPECT_TRUE(fs::exists(folder.Path() / "beside.txt"));
}

}  // namespace

// A full or failing disk at every step of a profile save. The test program links the failing disk
// (DiskFaults.c), so the storage layer's own open, write, fsync, link, rename and mkdir calls reach
// it: a save is counted once, then run again with its k-th call failing, for every k, with ENOSPC
// and with EIO.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempDataFolder.h"
#include "DiskFaults.h"
#include "platform/objects/Scene.h"
#include "platform/text/Log.h"
#include "profile/User.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The 1-based place of the rename that puts the new profile file in place: a fault before it leaves
// the old profile, one after it (the folder's sync) leaves the new one.
int ReplacingRename(const std::vector<std::string>& calls, const fs::path& file) {
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].rfind("rename ", 0) == 0 && calls[i].ends_with(" -> " + file.string())) return int(i) + 1;
  return 0;
}

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

class ProfileSaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { korvane_faults_watch(fs::canonical(m_Folder.Path()).c_str()); }
  void TearDown() override {
    korvane_faults_arm(0, 0);
    korvane_faults_watch("");
    SceneManager::Reset();
  }

  fs::path Storage() const { return fs::canonical(m_Folder.Path()) / "LocalStorage"; }
  fs::path ProfileFile() const { return Storage() / "SandboxUserDataModules.dat"; }

  // A fresh service, as the next start of the game would make it; nothing may be reported (the
  // stored profile reads whole, no falling back to the previous copy).
  static std::unique_ptr<User> Started() {
    RecordingLogSink log;
    auto user = std::make_unique<User>();
    user->OnStart();
    for (const LogLine& line : log.Lines()) ADD_FAILURE() << "on load: " << line.text;
    return user;
  }

  // The profile as it stands before the save under test: none at all, or one saved with level 3.
  std::unique_ptr<User> Prepared(bool stored) {
    fs::remove_all(Storage());
    auto user = Started();
    if (stored) {
      user->Data.CommonData->CurrentLevelID = 3;
      EXPECT_TRUE(user->Save());
      user = Started();
    }
    return user;
  }

  TempDataFolder m_Folder;
};

TEST_F(ProfileSaveFaultTest, EveryFailingStepOfASaveIsReportedAndLeavesAReadableProfile) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "a save over a stored profile" : "the first save");
    const int before = stored ? 3 : 0, after = 4;

    auto user = Prepared(stored);
    korvane_faults_arm(0, 0);
    user->Data.CommonData->CurrentLevelID = after;
    ASSERT_TRUE(user->Save());
    const std::vector<std::string> calls = Lines(korvane_faults_trace());
    ASSERT_EQ(int(calls.size()), korvane_faults_calls());
    // The shim sees every kind of step of the save; the first save also makes the folder, a later
    // one keeps the previous copy by a link first.
    std::string kinds;
    for (const std::string& call : calls) kinds += call.substr(0, call.find(' ')) + " ";
    for (const char* kind : {"create ", "write ", "fsync ", "rename "})
      EXPECT_NE(kinds.find(kind), std::string::npos) << kind << "in " << kinds;
    EXPECT_EQ(kinds.find("link ") != std::string::npos, stored) << kinds;
    EXPECT_EQ(kinds.find("mkdir ") != std::string::npos, !stored) << kinds;
    const int replacing = ReplacingRename(calls, ProfileFile());
    ASSERT_GT(replacing, 0) << korvane_faults_trace();

    for (int error : {ENOSPC, EIO}) {
      for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE(std::string(std::strerror(error)) + " at call " + std::to_string(k) + ": " +
                     calls[k - 1]);
        user = Prepared(stored);
        user->Data.CommonData->CurrentLevelID = after;
        RecordingLogSink log;
        korvane_faults_arm(k, error);
        bool saved = user->Save();
        const bool fired = korvane_faults_fired();
        korvane_faults_arm(0, 0);
        ASSERT_TRUE(fired);
        EXPECT_FALSE(saved);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(ProfileFile().string()), std::string::npos) << line;
        EXPECT_NE(line.find(std::strerror(error)), std::string::npos) << line;
        // A failed write cleans up after itself.
        if (fs::exists(Storage())) {
          EXPECT_EQ(Temporaries(Storage()), std::vector<std::string>{});
        }
        // What the next start reads: the old profile, or the new one once its file was in place.
        EXPECT_EQ(Started()->Data.CommonData->CurrentLevelID, k > replacing ? after : before);
        // The same service tries again and this time it reaches the disk.
        EXPECT_GT(user->PendingChanges(), 0);
        EXPECT_TRUE(user->Save());
        EXPECT_EQ(Started()->Data.CommonData->CurrentLevelID, after);
      }
    }
  }
}

}  // namespace

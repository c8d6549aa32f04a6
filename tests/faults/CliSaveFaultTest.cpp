// The real korvane-cli on a failing disk: the failing disk (DiskFaults.c) is preloaded into it and
// makes the k-th file call that changes something in the data folder fail, for every k of a save,
// with ENOSPC and with EIO.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/FileText.h"
#include "../platform/TempDataFolder.h"

using Ostrel::Framework::TempDataFolder;
namespace fs = std::filesystem;

namespace {

struct CliRun {
  int status = -1;  // the exit status; -1 when the process did not end by itself
  std::string out, err;
  std::vector<std::string> calls;  // the counted file calls, when it ran on the failing disk
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliSaveFaultTest : public ::testing::Test {
 protected:
  fs::path Data() const { return fs::canonical(m_Folder.Path()) / "data"; }

  // korvane-cli with `arguments` on the data folder; `failAt` >= 0 runs it on the failing disk
  // (0: count only) with `error`.
  CliRun Cli(const std::string& arguments, int failAt = -1, const char* error = "ENOSPC") {
    const fs::path out = m_Folder.Path() / "out", err = m_Folder.Path() / "err",
                   report = m_Folder.Path() / "calls";
    fs::remove(report);
    std::string env;
    if (failAt >= 0)
      env = std::string("LD_PRELOAD='") + KORVANE_PRELOAD + "' KORVANE_FAULT_DIR='" + Data().string() +
            "' KORVANE_FAULT_AT=" + std::to_string(failAt) + " KORVANE_FAULT_ERRNO=" + error +
            " KORVANE_FAULT_REPORT='" + report.string() + "' ";
    std::string command = env + "'" + KORVANE_CLI + "' " + arguments + " --data-dir '" + Data().string() +
                          "' > '" + out.string() + "' 2> '" + err.string() + "'";
    int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = FileText(out);
    run.err = FileText(err);
    if (failAt >= 0) run.calls = Lines(FileText(report));
    return run;
  }

  // The stored profile as the next start reads it; nothing may be reported on the way.
  nlohmann::json Stored() {
    CliRun show = Cli("profile show");
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.err, "") << "the stored profile did not read whole";
    return show.status == 0 ? nlohmann::json::parse(show.out) : nlohmann::json();
  }

  TempDataFolder m_Folder;
};

// `profile set` over a stored profile: each failed step ends the command with status 1 and the
// reason, what is stored is the old profile or (once its file was in place) the new one, and the
// next save goes through.
TEST_F(CliSaveFaultTest, ProfileSetReportsEveryFailedStepAndTheNextSaveGoesThrough) {
  ASSERT_EQ(Cli("profile set CurrentLevelID 1").status, 0);
  CliRun counted = Cli("profile set CurrentLevelID 2", 0);
  ASSERT_EQ(counted.status, 0) << counted.err;
  ASSERT_GE(counted.calls.size(), 8u) << "the preloaded failing disk saw too few calls";
  const std::string profile = (Data() / "LocalStorage" / "SandboxUserDataModules.dat").string();
  int replacing = 0;
  for (std::size_t i = 0; i < counted.calls.size(); ++i)
    if (counted.calls[i].rfind("rename ", 0) == 0 && counted.calls[i].ends_with(" -> " + profile))
      replacing = int(i) + 1;
  ASSERT_GT(replacing, 0);

  int level = 2;
  for (const char* error : {"ENOSPC", "EIO"}) {
    const char* reason = std::strerror(std::string(error) == "EIO" ? EIO : ENOSPC);
    for (int k = 1; k <= int(counted.calls.size()); ++k) {
      SCOPED_TRACE(std::string(error) + " at call " + std::to_string(k) + ": " + counted.calls[k - 1]);
      CliRun failed = Cli("profile set CurrentLevelID " + std::to_string(level + 1), k, error);
      ASSERT_GE(failed.calls.size(), std::size_t(k)) << "the failing disk was not reached";
      EXPECT_NE(failed.calls[k - 1].find(" FAILED"), std::string::npos);
      EXPECT_EQ(failed.status, 1);
      EXPECT_NE(failed.err.find("could not be saved"), std::string::npos) << failed.err;
      EXPECT_NE(failed.err.find(reason), std::string::npos) << failed.err;
      if (k > replacing) ++level;
      EXPECT_EQ(Stored()["CurrentLevelID"], level);
      ++level;
      CliRun retried = Cli("profile set CurrentLevelID " + std::to_string(level));
      EXPECT_EQ(retried.status, 0) << retried.err;
    }
  }
  EXPECT_EQ(Stored()["CurrentLevelID"], level);
}

class RunOnAFailingDiskTest : public CliSaveFaultTest, public ::testing::WithParamInterface<const char*> {};

// The whole game played by the bot for one level (korvane-cli run), with one failing step anywhere
// among the files it writes (preferences, the notification schedule, the profile's first save and
// the one after the win): the game plays on exactly as without the fault, says what failed, and the
// stored profile holds the win unless the failed step was in the last save before its file was in
// place (no later save could carry it).
TEST_P(RunOnAFailingDiskTest, TheGamePlaysOnAndALaterSaveCarriesTheProgress) {
  const char* error = GetParam();
  const char* reason = std::strerror(std::string(error) == "EIO" ? EIO : ENOSPC);
  const std::string run = "run --levels 1 --seed 1";
  CliRun counted = Cli(run, 0);
  ASSERT_EQ(counted.status, 0) << counted.err;
  ASSERT_NE(counted.out.find("CurrentLevelID 1"), std::string::npos) << counted.out;
  const std::string profile = (Data() / "LocalStorage" / "SandboxUserDataModules.dat").string();
  int lastSave = 0, lastReplacing = 0;
  for (std::size_t i = 0; i < counted.calls.size(); ++i) {
    const std::string& call = counted.calls[i];
    if (call.rfind("link ", 0) == 0 || call.rfind("mkdir " + (Data() / "LocalStorage").string(), 0) == 0)
      lastSave = int(i) + 1;
    if (call.rfind("rename ", 0) == 0 && call.ends_with(" -> " + profile)) lastReplacing = int(i) + 1;
  }
  ASSERT_GT(lastSave, 1) << "the run saved the profile only once";
  ASSERT_GT(lastReplacing, lastSave);

  for (int k = 1; k <= int(counted.calls.size()); ++k) {
    SCOPED_TRACE(std::string(error) + " at call " + std::to_string(k) + ": " + counted.calls[k - 1]);
    fs::remove_all(Data());
    CliRun failed = Cli(run, k, error);
    ASSERT_GE(failed.calls.size(), std::size_t(k)) << "the failing disk was not reached";
    EXPECT_NE(failed.calls[k - 1].find(" FAILED"), std::string::npos);
    EXPECT_EQ(failed.status, 0) << failed.err;
    EXPECT_EQ(failed.out, counted.out);
    EXPECT_NE(failed.err.find(reason), std::string::npos) << failed.err;
    const bool lost = k >= lastSave && k <= lastReplacing;
    EXPECT_EQ(Stored()["CurrentLevelID"], lost ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Errors, RunOnAFailingDiskTest, ::testing::Values("ENOSPC", "EIO"));

}  // namespace

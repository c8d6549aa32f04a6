// The real window on a virtual X display with a data folder it cannot write: the bot wins the first
// level, whose saves fail. The game reports them and goes on until the player closes it, the stored
// profile stays as it was, and no display hint appears (there is a display).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../platform/FileText.h"

namespace {

namespace fs = std::filesystem;

// Output and exit status of a shell command line (stderr joined to stdout).
std::pair<int, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, out};
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int raw = pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// An Xvfb server on a free display number for the life of the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string numberFile = ::testing::TempDir() + "korvane-xvfb-" + std::to_string(getpid());
    std::remove(numberFile.c_str());
    // -displayfd picks a free number and writes it once the server takes connections.
    auto [status, pid] = Shell("Xvfb -displayfd 3 -nolisten tcp -ac -screen 0 1024x1024x24 3>'" + numberFile +
                               "' >/dev/null 2>&1 & echo $!");
    m_Pid = std::atoi(pid.c_str());
    for (int i = 0; i < 200 && m_Number.empty(); ++i) {
      std::string text = FileText(numberFile);
      if (!text.empty() && text.back() == '\n') m_Number = text.substr(0, text.size() - 1);
      if (m_Number.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::remove(numberFile.c_str());
  }
  ~VirtualDisplay() {
    if (m_Pid > 0) kill(m_Pid, SIGTERM);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Up() const { return !m_Number.empty(); }
  std::string Name() const { return ":" + m_Number; }

 private:
  int m_Pid = 0;
  std::string m_Number;
};

TEST(DesktopReadOnlyDataTest, FailedSavesInARealWindowAreReportedAndTheGameGoesOn) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Up()) << "Xvfb did not start";

  std::string pattern = (fs::temp_directory_path() / "korvane-readonly-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path data = pattern;
  // A stored profile to keep.
  auto [stored, storedOut] =
      Shell(std::string("'") + KORVANE_CLI + "' profile touch --data-dir '" + data.string() + "'");
  ASSERT_EQ(stored, 0) << storedOut;
  const fs::path profile = data / "LocalStorage" / "SandboxUserDataModules.dat";
  const std::string before = FileText(profile);
  ASSERT_FALSE(before.empty());
  // A save cut short left its temporary behind (a process id no system hands out): on a disk that
  // has since turned read-only it cannot be removed, which must not stop the start.
  const fs::path leftover = profile.string() + ".tmp-2147483646-0";
  std::ofstream(leftover, std::ios::binary) << "half a profile";
  for (const auto& entry : fs::recursive_directory_iterator(data))
    chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
  chmod(data.c_str(), 0555);

  // Permissions bind root only without its power to override them, which the game then runs without.
  std::string user = geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search -- " : "";
  const std::string command = "sh -c 'echo $$; exec " + user +
                              "env -u SDL_VIDEODRIVER DISPLAY=" + display.Name() +
                              " MESA_SHADER_CACHE_DISABLE=true timeout 300 " + KORVANE_GAME + " --data-dir " +
                              data.string() + " --bot --seed 1 --size 540x960' 2>&1";
  FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  char line[8192];
  ASSERT_NE(std::fgets(line, sizeof line, game), nullptr);
  const int pid = std::atoi(line);
  // The match's end saves twice (the difficulty step, then the level won); both fail.
  const std::string failed = "The profile could not be saved to " + profile.string();
  std::string out;
  int failures = 0;
  while (failures < 2 && std::fgets(line, sizeof line, game)) {
    out += line;
    if (std::string(line).find(failed) != std::string::npos) ++failures;
  }
  EXPECT_EQ(failures, 2) << out;
  // The bot plays on; then the player closes the window (SDL turns the signal into a quit).
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(kill(pid, SIGTERM), 0) << "the game ended by itself";
  while (std::fgets(line, sizeof line, game)) out += line;
  int raw = pclose(game);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
  EXPECT_EQ(out.find("no display"), std::string::npos) << out;
  EXPECT_EQ(FileText(profile), before);
  EXPECT_NE(
      out.find("A leftover of an earlier save could not be removed: cannot delete " + leftover.string()),
      std::string::npos)
      << out;

  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_directory()) chmod(entry.path().c_str(), 0755);
  chmod(data.c_str(), 0755);
  fs::remove_all(data);
}

}  // namespace

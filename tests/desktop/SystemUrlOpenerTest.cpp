#include "platform/sdl/SystemUrlOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

// PATH holds only a folder of the test's own while it lives, so no real opener can start.
class FakePath {
 public:
  FakePath() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-opener-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    m_Folder = pattern;
    const char* path = getenv("PATH");
    if (path) m_Saved = path;
    setenv("PATH", m_Folder.c_str(), 1);
  }
  ~FakePath() {
    if (m_Saved)
      setenv("PATH", m_Saved->c_str(), 1);
    else
      unsetenv("PATH");
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
  }
  const std::filesystem::path& Folder() const { return m_Folder; }

 private:
  std::filesystem::path m_Folder;
  std::optional<std::string> m_Saved;
};

// Reads the opener's record once it is complete (the script writes it, then a marker file).
std::vector<std::string> WaitForArguments(const std::filesystem::path& folder) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(folder / "done"); ++i) usleep(10000);
  std::vector<std::string> lines;
  std::ifstream in(folder / "argv");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SystemUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  FakePath path;
  const std::filesystem::path script = path.Folder() / SystemUrlOpener::OPENER;
  // /bin/sh by its full path: PATH has only the fake folder. One line per argument, then the count.
  std::ofstream(script) << "#!/bin/sh\n"
                        << "out='" << path.Folder().string() << "'\n"
                        << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out/argv\"; done\n"
                        << "printf 'count %s\\n' \"$#\" >> \"$out/argv\"\n"
                        << ": > \"$out/done\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string address = "https://store.example/app?id=a b;$(touch pwned)`id`&x=1|y";
  ASSERT_TRUE(SystemUrlOpener::Open(address));
  EXPECT_EQ(WaitForArguments(path.Folder()), (std::vector<std::string>{address, "count 1"}));
  EXPECT_FALSE(std::filesystem::exists(path.Folder() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  // The ended opener is reaped without waiting for it.
  for (int i = 0; i < 1000 && SystemUrlOpener::Running() > 0; ++i) {
    usleep(10000);
    SystemUrlOpener::Reap();
  }
  EXPECT_EQ(SystemUrlOpener::Running(), 0u);
}

TEST(SystemUrlOpenerTest, AMissingOpenerIsLogged) {
  FakePath path;
  RecordingLogSink log;
  EXPECT_FALSE(SystemUrlOpener::Open("https://store.example/app"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "xdg-open could not be started"));
  EXPECT_EQ(SystemUrlOpener::Running(), 0u);
}

}  // namespace

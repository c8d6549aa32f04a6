// The window started where there is no display: it says so and how to render without one, unless
// offscreen rendering was asked for, instead of running unseen until it is killed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct GameResult {
  int status = -1;
  std::string err;
};

GameResult RunGame(const std::string& environment, const std::string& arguments) {
  // Without a display, and with a time limit: the window used to run for ever here.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment +
                        " timeout 120 '" + KORVANE_GAME + "' " + arguments + " 2>&1 >/dev/null";
  GameResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.err.append(buffer, n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(DesktopNoDisplayTest, AWindowMeantToBeSeenSaysThereIsNoDisplayAndExitsWithStatusTwo) {
  const std::string shot = ::testing::TempDir() + "korvane-no-display.png";
  const struct {
    const char* what;
    std::string environment, arguments;
    int status;
    bool told;  // the no-display message
  } cases[] = {
      {"a window", "", "--frames 30", 2, true},
      {"a window measuring its start", "", "--startup-time", 2, true},
      {"offscreen asked for", "SDL_VIDEODRIVER=offscreen", "--frames 30", 0, false},
      {"a screenshot", "", "--screenshot '" + shot + "' --frames 2", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameResult run = RunGame(c.environment, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    bool told = run.err.find("korvane: no display to show the window on") != std::string::npos;
    EXPECT_EQ(told, c.told) << run.err;
    if (c.told) {
      EXPECT_NE(run.err.find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("SDL_VIDEODRIVER=offscreen korvane --screenshot FILE --frames N"),
                std::string::npos)
          << run.err;
    }
  }
  std::remove(shot.c_str());
}

}  // namespace

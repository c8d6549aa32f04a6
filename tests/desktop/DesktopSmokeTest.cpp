#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <stb_image.h>

namespace {

// Runs the real game on Mesa's offscreen driver and checks that the written frame shows something.
TEST(DesktopSmokeTest, TheGameRendersFramesIntoAScreenshot) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("korvane-smoke-" + std::to_string(getpid()) + ".png");
  std::filesystem::remove(file);
  std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVANE_GAME + "' --screenshot '" +
                        file.string() + "' --frames 120 --size 540x960 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 7)
    colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
  stbi_image_free(pixels);
  std::filesystem::remove(file);
  EXPECT_GT(colours.size(), 20u) << "the frame is blank";
}

// The same on a real X display (Xvfb), the way a player's desktop runs it: the X and GL libraries
// of a display, with the leak check on as everywhere in the test build.
TEST(DesktopSmokeTest, TheGameRunsOnAnXDisplay) {
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvane-smoke-x-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "shot.png";
  std::string command = std::string("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1024x1280x24' '") +
                        KORVANE_GAME + "' --screenshot '" + file.string() + "' --frames 60 --data-dir '" +
                        (dir / "data").string() + "' > '" + (dir / "out").string() + "' 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(dir / "out");
  std::string out(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("LeakSanitizer"), std::string::npos) << out;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  stbi_image_free(pixels);
  std::filesystem::remove_all(dir);
}

TEST(DesktopSmokeTest, BadFlagsExitWithStatusTwo) {
  std::string command = std::string("'") + KORVANE_GAME + "' --size banana > /dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

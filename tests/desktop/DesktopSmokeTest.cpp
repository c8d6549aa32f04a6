#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <stb_image.h>

namespace {

// Runs the real game on Mesa's offscreen driver and checks that the written frame shows something.
TEST(DesktopSmokeTest, TheGameRendersFramesIntoAScreenshot) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "korvane-smoke.png";
  std::filesystem::remove(file);
  std::string command = std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '") +
                        KORVANE_GAME + "' --screenshot '" + file.string() +
                        "' --frames 120 --size 540x960 > /dev/null";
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
  EXPECT_GT(colours.size(), 20u) << "the frame is blank";
}

TEST(DesktopSmokeTest, BadFlagsExitWithStatusTwo) {
  std::string command = std::string("'") + KORVANE_GAME + "' --size banana > /dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <stb_image.h>

namespace {

std::string Game() {
  return std::string("SDL_VIDEODRIVER=offscreen '") + KORVANE_GAME + "' ";
}

int ExitStatus(const std::string& command) {
  int status = std::system((command + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// korvane --edit opens the editor in the window on a catalogue level and draws it; the game itself
// does not start, so nothing lands in the data folder.
TEST(DesktopEditorTest, TheEditorOpensACatalogueLevelInTheWindow) {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-edit-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path data = pattern, file = data.parent_path() / (data.filename().string() + ".png");
  ASSERT_EQ(ExitStatus(Game() + "--edit 3 --size 540x960 --frames 10 --screenshot '" + file.string() +
                       "' --data-dir '" + data.string() + "'"),
            0);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 7)
    colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 20u) << "the frame is blank";
  EXPECT_TRUE(std::filesystem::is_empty(data));
  std::filesystem::remove_all(data);
  std::filesystem::remove(file);
}

// A new level opens empty; what cannot be opened or named ends with 1 or 2 and says why.
TEST(DesktopEditorTest, EditArgumentsEndWithTheirStatus) {
  struct Case {
    const char* arguments;
    int status;
  } cases[] = {
      {"--edit new --name Fresh --data-dir /nonexistent/data", 0},
      {"--edit /nonexistent/level.json", 1},
      {"--edit tests/data/editor/unknown-kind.json", 1},
      {"--edit new --name ../profile", 2},
      {"--name Mine", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExitStatus(Game() + c.arguments + " --frames 1 --screenshot /dev/null"), c.status)
        << c.arguments;
}

}  // namespace

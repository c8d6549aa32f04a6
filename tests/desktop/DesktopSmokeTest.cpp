/*
 * Runs the built game as a child process through the shell and judges it from outside, by its exit
 * status, the screenshot it writes and the text it prints. The picture tests read the file back
 * with stb_image, while GameOutput captures stdout through a pipe for the timeline and memory
 * checks. KORVANE_GAME is joined into each command inside single quotes, so a path with spaces
 * stays one shell word.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

// Runs the real game on Mesa's offscreen driver and checks that the written frame shows something.
TEST(DesktopSmokeTest, TheGameRendersFramesIntoAScreenshot) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("korvane-smoke-" + std::to_string(getpid()) + ".png");
  // A picture left by an earlier process with the same id would otherwise pass for this run's
  // output.
  std::filesystem::remove(file);
  std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVANE_GAME + "' --screenshot '" +
                        file.string() + "' --frames 120 --size 540x960 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb_image deliver three bytes a pixel whatever the file holds, which the i *
  // 3 indexing below relies on; channels receives the file's own count.
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<int> colours;
  // 540 leaves a remainder of 1 when divided by 7, so the sampled columns shift from row to row.
  // Each sample is packed into one int: bytes 1, 2, 3 become 0x010203.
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
  // SDL_VIDEODRIVER is removed so that an inherited value can't choose the driver. Output goes to
  // a file, with stderr sent after it, so a failure can show both.
  std::string command = std::string("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1024x1280x24' '") +
                        KORVANE_GAME + "' --screenshot '" + file.string() + "' --frames 60 --data-dir '" +
                        (dir / "data").string() + "' > '" + (dir / "out").string() + "' 2>&1";
  int status = std::system(command.c_str());
  // The output is read before the status is checked, because the failure message prints it.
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
  for (const char* flags : {"--size banana", "--trace"}) {
    SCOPED_TRACE(flags);
    // The flags stay unquoted so that the shell splits "--size banana" into two arguments.
    std::string command = std::string("'") + KORVANE_GAME + "' " + flags + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit; a game ended by a signal must not be
    // taken for one that returned 2.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

// Everything the game prints on stdout when run with `flags` on the offscreen driver.
std::string GameOutput(const std::string& flags) {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "korvane-smoke-data";
  std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVANE_GAME + "' --data-dir '" +
                        data.string() + "' " + flags + " 2>/dev/null";
  std::string out;
  // If the pipe can't be opened the result is an empty string, which the callers' own checks then
  // reject.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose waits for the child and returns its status. An ASSERT can't be used here, since it
    // returns without a value.
    EXPECT_EQ(pclose(pipe), 0) << out;
  }
  return out;
}

TEST(DesktopSmokeTest, TheStartUpTimelineRunsInOrderToTheMatchScreenAndTheMemoryReportReadsTheHeap) {
  std::istringstream lines(GameOutput("--startup-time --trace"));
  std::vector<std::string> expected = {
      "flags read",    "window and GL context open", "shape renderer", "font atlas", "audio device",
      "frame 1 drawn", "scene loaded MainScene"};
  std::size_t next = 0;
  // Starting below zero lets a first time of 0 ms pass; equal times pass too.
  double last = -1;
  std::string line, final;
  while (std::getline(lines, line)) {
    // After the loop this holds the last line, which must be the start-up summary.
    final = line;
    double ms = 0;
    // Lines that don't begin with a number are skipped, the closing summary among them.
    if (std::sscanf(line.c_str(), "%lf ms, heap", &ms) != 1) continue;
    EXPECT_GE(ms, last) << line;
    last = ms;
    // Other lines may stand between the expected ones, but a name seen too early doesn't count, so
    // next reaches the end only if they appear in this order.
    if (next < expected.size() && line.find(expected[next]) != std::string::npos) ++next;
  }
  EXPECT_EQ(next, expected.size()) << "missing or out of order: "
                                   << (next < expected.size() ? expected[next] : "");
  int startup = 0;
  EXPECT_EQ(std::sscanf(final.c_str(), "startup: %d ms", &startup), 1) << final;
  EXPECT_GT(startup, 0);

  std::string report = GameOutput("--memory-report");
  unsigned long long heap = 0;
  std::size_t at = report.find("heap_in_use_bytes=");
  ASSERT_NE(at, std::string::npos) << report;
  EXPECT_EQ(std::sscanf(report.c_str() + at, "heap_in_use_bytes=%llu", &heap), 1);
  at = report.find("own_heap_bytes=");
  ASSERT_NE(at, std::string::npos) << report;
#ifndef __SANITIZE_ADDRESS__
  EXPECT_GT(heap, 1u << 20);  // the sanitizer's allocator keeps no statistics of glibc's kind
  // The game's own share: its scenes hold some, and the GL driver's heap is not in it.
  unsigned long long own = 0;
  EXPECT_EQ(std::sscanf(report.c_str() + at, "own_heap_bytes=%llu", &own), 1) << report;
  EXPECT_GT(own, 1u << 20);
  EXPECT_LT(own, heap);
#else
  // 24 is the length of the whole expected text, 15 for the key with its equals sign and 9 for the
  // word.
  EXPECT_EQ(report.compare(at, 24, "own_heap_bytes=uncounted"), 0) << report;  // the sanitizer's new
#endif
  unsigned long long peak = 0;
  at = report.find("peak_resident=");
  ASSERT_NE(at, std::string::npos) << report;
  EXPECT_EQ(std::sscanf(report.c_str() + at, "peak_resident=%llu kB", &peak), 1);
  // This figure is in kB, so the bound is 1 MiB, the same as the byte bounds above.
  EXPECT_GT(peak, 1024u);
}

}  // namespace

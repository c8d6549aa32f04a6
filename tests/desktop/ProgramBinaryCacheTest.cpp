#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "../platform/FileText.h"
#include "TempCacheFolder.h"
#include "platform/gl/CacheFile.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/ProgramBinaryCache.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {
namespace {

constexpr const char* kVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Sources no other program has, so the test's own file is the only one it meets.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor.bgra; }  // the binary-cache test's probe
)";

constexpr std::size_t kHeader = 40;  // magic, key, format, a spare word, length, checksum

// The checksum the file's header holds: of the bytes after the header.
std::uint64_t Checksum(const std::string& bytes, std::size_t from) {
  return CacheFile::Hash(CacheFile::HASH_START, bytes.data() + from, bytes.size() - from);
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The cache folder points into a fresh temporary folder while the fixture lives; a hidden window
// gives the GL context (its own programs are stored there too).
class ProgramBinaryCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    m_App = std::make_unique<DesktopApp>(WindowOptions{.width = 64, .height = 64, .hidden = true});
    glGenVertexArrays(1, &m_Vao);
  }
  void TearDown() override {
    glDeleteVertexArrays(1, &m_Vao);
    m_App.reset();
  }
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_Cache.Games()))
      if (entry.path().filename().string().rfind("program-", 0) == 0) files.push_back(entry.path());
    return files;
  }
  // What the program draws over the window with uColor set: the pixel in the middle, as RGBA.
  std::vector<unsigned char> Draws(GLuint program) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);
    glDisable(GL_BLEND);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "uColor"), 0.2f, 0.4f, 0.8f, 1.f);
    glBindVertexArray(m_Vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<unsigned char> pixel(4);
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return {pixel[0], pixel[1], pixel[2]};
  }
  TempCacheFolder m_Cache;
  std::unique_ptr<DesktopApp> m_App;
  GLuint m_Vao = 0;
};

TEST_F(ProgramBinaryCacheTest, ABuiltProgramComesBackFromItsFileAndDrawsTheSame) {
  if (!ProgramBinaryCache::Available()) GTEST_SKIP() << "this driver has no program binary formats";
  std::size_t before = Files().size();
  EXPECT_GT(before, 0u) << "the window's own programs are stored";
  ProgramBinaryCache cache(kVertex, kFragment);
  EXPECT_EQ(cache.Load(), 0u) << "nothing stored yet for these sources";

  GlProgram built("probe", kVertex, kFragment);
  ASSERT_EQ(Files().size(), before + 1);
  const std::vector<unsigned char> expected = {204, 102, 51};  // uColor's channels turned round
  EXPECT_EQ(Draws(built.Id()), expected);

  GLuint loaded = cache.Load();
  ASSERT_NE(loaded, 0u);
  EXPECT_EQ(Draws(loaded), expected);
  glDeleteProgram(loaded);
  EXPECT_EQ(ProgramBinaryCache(kVertex, "#version 300 es\nvoid main() {}\n").Load(), 0u)
      << "other sources have another file";
}

// A damaged file, or one the driver refuses (as after a driver update), is never used: the program
// is built from its sources again and the file rewritten.
TEST_F(ProgramBinaryCacheTest, ADamagedOrRefusedFileIsBuiltAgainAndRewritten) {
  if (!ProgramBinaryCache::Available()) GTEST_SKIP() << "this driver has no program binary formats";
  std::vector<std::filesystem::path> before = Files();
  { GlProgram built("probe", kVertex, kFragment); }
  std::filesystem::path file;
  for (const auto& f : Files())
    if (std::find(before.begin(), before.end(), f) == before.end()) file = f;
  ASSERT_FALSE(file.empty());
  const std::string good = FileText(file);
  ASSERT_GT(good.size(), kHeader);

  std::string flipped = good;
  flipped[kHeader + (good.size() - kHeader) / 2] ^= 0x5a;
  std::string refused = flipped;  // the same damage with a checksum that matches: only the driver can tell
  std::uint64_t sum = Checksum(refused, kHeader);
  refused.replace(32, 8, reinterpret_cast<const char*>(&sum), 8);
  std::string garbage = good.substr(0, kHeader) + std::string(good.size() - kHeader, '\x7f');
  sum = Checksum(garbage, kHeader);
  garbage.replace(32, 8, reinterpret_cast<const char*>(&sum), 8);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, kHeader / 2)},
      {"cut in the binary", good.substr(0, good.size() - 7)},
      {"a byte flipped", flipped},
      {"a byte more", good + "x"},
      {"a changed binary the checksum agrees with", refused},
      {"no binary at all", garbage},
  };
  for (const auto& c : cases) {
    Write(file, c.bytes);
    EXPECT_EQ(ProgramBinaryCache(kVertex, kFragment).Load(), 0u) << c.what;
    GlProgram rebuilt("probe", kVertex, kFragment);
    EXPECT_EQ(Draws(rebuilt.Id()), (std::vector<unsigned char>{204, 102, 51})) << c.what;
    GLuint loaded = ProgramBinaryCache(kVertex, kFragment).Load();
    EXPECT_NE(loaded, 0u) << c.what << ": the file is rewritten";
    glDeleteProgram(loaded);
  }
}

}  // namespace
}  // namespace Ostrel::Framework

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {
namespace {

// Files that are not fonts are refused before any GL call, without reading past the file (the
// address checker would stop the test): plain text, a font header whose tables lie outside the
// file, and a well-formed header without the tables a font needs.
TEST(GlResourcesTest, FilesThatAreNotFontsAreRefusedSafely) {
  const std::string header = std::string("\x00\x01\x00\x00\x00\x01", 6) + std::string(6, '\0');
  const std::string entry = std::string("abcd") + std::string(4, '\0');
  const std::string cases[] = {
      "this is not a TrueType font, only some text of the right length",
      header + entry + std::string("\x00\x00\x10\x00\x00\x00\x00\x10", 8),  // a table far out
      header + entry + std::string("\x00\x00\x00\x1c\x00\x00\x00\x00", 8),  // no cmap, no head
  };
  std::filesystem::path file = std::filesystem::temp_directory_path() / "korvane-not-a-font.ttf";
  for (const std::string& bytes : cases) {
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_THROW(FontAtlas atlas(file.string()), std::runtime_error) << bytes.size() << " bytes";
  }
  std::filesystem::remove(file);
}

// A program whose fragment shader does not compile leaves no shader object behind.
TEST(GlResourcesTest, AFailedProgramLeavesNoShaderBehind) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DesktopApp app({.width = 64, .height = 64, .hidden = true});
  GLuint probe = glCreateShader(GL_VERTEX_SHADER);
  glDeleteShader(probe);
  const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  EXPECT_THROW(GlProgram("broken", vertex, "#version 300 es\nthis is not a shader\n"), std::runtime_error);
  for (GLuint name = probe; name < probe + 4; ++name) EXPECT_FALSE(glIsShader(name)) << name;
}

// Programs not drawn at start-up are built when first drawn, after the start-up let the compiler's
// library go; one compiled from its sources then (no stored binary) lets it go again, and the next
// one still compiles.
TEST(GlResourcesTest, ProgramsCompiledAfterTheStartUpStillBuild) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DesktopApp app({.width = 64, .height = 64, .hidden = true});
  const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  // Sources no earlier run stored a binary of.
  std::string unique = "// " + std::to_string(std::random_device{}()) + "\n";
  for (const char* colour : {"1.0", "0.5"}) {
    std::string fragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\n" + unique +
                           "void main() { c = vec4(" + colour + "); }\n";
    GlProgram program("late", vertex, fragment.c_str());
    EXPECT_NE(program.Id(), 0u) << colour;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace Ostrel::Framework

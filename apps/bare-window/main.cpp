// The baseline of tools/window-memory: the game's window (the same SDL window, GL ES 3 context and
// driver) drawing one full-screen triangle for as many frames as the game is measured over, and
// nothing else, so the memory the window and the driver take alone can be told from the game's.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/gl/GlApi.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr const char* kVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(0.04, 0.05, 0.08, 1.0); }
)";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) throw std::runtime_error("the triangle's shader does not compile");
  return shader;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  try {
    Ostrel::Framework::WindowOptions options;
    Ostrel::Framework::SdlWindow window(options);
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    window.SetVsync(false);
    for (int i = 0; i < frames && window.PumpEvents(); ++i) {
      glViewport(0, 0, window.PixelWidth(), window.PixelHeight());
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      window.SwapBuffers();
    }
    glFinish();
#ifdef __GLIBC__
    struct mallinfo2 info = mallinfo2();
    std::printf("memory: heap_in_use_bytes=%zu\n", info.uordblks + info.hblkhd);
#endif
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-bare-window: %s\n", e.what());
    return 1;
  }
}

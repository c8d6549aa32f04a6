#pragma once
// A linked vertex + fragment shader pair. Compile and link errors throw with the driver's log, so a
// broken shader is reported where it is built (at start-up, or a shape kind's at its first draw)
// rather than drawing nothing.

#include <string>

#include "platform/gl/GlApi.h"

namespace Ostrel::Framework {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Lets the compiler's library of built-in functions go (about 6 MB in Mesa) and the heap's free
  // pages go back to the system, now and right after every program built from its sources from now
  // on. Called once the start-up's programs are built: the rest are built when first drawn, mostly
  // from stored binaries, which need no compiler.
  static void ReleaseCompiler();

  GLuint Id() const { return m_Program; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }
  void Use() const { glUseProgram(m_Program); }

 private:
  GLuint m_Program = 0;
  static bool s_ReleaseCompiler;
};

}  // namespace Ostrel::Framework

#pragma once
// A linked vertex + fragment shader pair. Compile and link errors throw with the driver's log, so a
// broken shader is reported at start-up rather than drawing nothing.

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

  GLuint Id() const { return m_Program; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }
  void Use() const { glUseProgram(m_Program); }

 private:
  GLuint m_Program = 0;
};

}  // namespace Ostrel::Framework

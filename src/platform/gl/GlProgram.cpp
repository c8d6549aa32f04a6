/*
 * Builds a GL program from two sources, or takes it already linked from the binary cache, and owns
 * its id. The constructor compiles, links and saves only when the cache has nothing. One static
 * flag, shared by all programs, makes later builds from source release the compiler again.
 */
#include "platform/gl/GlProgram.h"

#include <stdexcept>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

#include "platform/gl/ProgramBinaryCache.h"

namespace Ostrel::Framework {

namespace {

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

bool GlProgram::s_ReleaseCompiler = false;

void GlProgram::ReleaseCompiler() {
  s_ReleaseCompiler = true;
  glReleaseShaderCompiler();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  ProgramBinaryCache cache(vertexSource, fragmentSource);
  m_Program = cache.Load();
  if (m_Program) return;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is still a bare id with no owner, so it is deleted by hand before the
    // error goes on.
    glDeleteShader(vs);
    throw;
  }
  m_Program = glCreateProgram();
  glAttachShader(m_Program, vs);
  glAttachShader(m_Program, fs);
  bool keep = ProgramBinaryCache::Available();
  // The hint takes effect at the next link, so it has to be set before glLinkProgram.
  if (keep) glProgramParameteri(m_Program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(m_Program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(m_Program, sizeof log, nullptr, log);
    // The destructor does not run when the constructor throws, so the program is deleted here.
    glDeleteProgram(m_Program);
    m_Program = 0;
    throw std::runtime_error(name + " shader does not link: " + log);
  }
  if (keep) cache.Save(m_Program);
  if (s_ReleaseCompiler) ReleaseCompiler();
}

GlProgram::~GlProgram() {
  if (m_Program) glDeleteProgram(m_Program);
}

// The source is left with 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : m_Program(std::exchange(other.m_Program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (m_Program) glDeleteProgram(m_Program);
    m_Program = std::exchange(other.m_Program, 0);
  }
  return *this;
}

}  // namespace Ostrel::Framework

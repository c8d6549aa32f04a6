#pragma once
// Linked programs kept between runs in the driver's own binary form: loading one skips compiling and
// linking its shaders, which is most of what building the renderer's programs costs at start-up (and
// the compiler's built-in library is then never loaded). The files live beside the font atlas's in
// the user's cache folder, one per program, keyed by both sources and the driver's name and version;
// a file that is missing, damaged or refused by the driver (a driver update) means the program is
// built from its sources and the file rewritten. Drivers without binary formats (WebGL) keep none.

#include <cstdint>
#include <filesystem>

#include "platform/gl/GlApi.h"

namespace Ostrel::Framework {

class ProgramBinaryCache {
 public:
  ProgramBinaryCache(const char* vertexSource, const char* fragmentSource);
  // A linked program from the stored binary, or 0 when there is none the driver accepts.
  GLuint Load() const;
  // Stores a linked program's binary for the next start (atomically; a failure only means the next
  // start compiles). The program must have been linked with GL_PROGRAM_BINARY_RETRIEVABLE_HINT.
  void Save(GLuint program) const;
  // Whether this driver can hand out and take back program binaries at all.
  static bool Available();

 private:
  std::filesystem::path File() const;
  std::uint64_t m_Key = 0;
};

}  // namespace Ostrel::Framework

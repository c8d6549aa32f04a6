/*
 * Keeps one linked program on disk as a fixed header followed by the driver's binary. The
 * constructor works out a key, and Load and Save both derive the file's path from it, so they meet
 * at the same file. Load checks the file against its header before the driver sees the bytes and
 * answers 0 on failure; Save writes that header, so the two must change together. All of this
 * needs a current GL context.
 */
#include "platform/gl/ProgramBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/CacheFile.h"
#include "platform/storage/WholeFile.h"

namespace Ostrel::Framework {

namespace {

constexpr char kMagic[8] = {'K', 'V', 'P', 'R', 'G', '0', '0', '1'};
// The largest binary taken back: the renderer's programs are tens of kilobytes; more is a damaged file.
constexpr std::uint64_t kLargest = 16u << 20;

std::uint64_t HashString(std::uint64_t hash, const char* text) {
  // The terminating zero goes in too, so that two sources never run together into the same key.
  return text ? CacheFile::Hash(hash, text, std::strlen(text) + 1) : CacheFile::Hash(hash, "", 1);
}

const char* GlString(GLenum name) {
  return reinterpret_cast<const char*>(glGetString(name));
}

// Written to disk as raw memory, so this layout is the file format: 8 + 8 + 4 + 4 + 8 + 8 = 40
// bytes, with reserved filling what would otherwise be padding before length.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t format;
  std::uint32_t reserved;
  std::uint64_t length;
  std::uint64_t checksum;
};

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(const char* vertexSource, const char* fragmentSource) {
  // Each hash seeds the next, so the order of the strings is part of the key; reordering them
  // orphans the files already stored.
  std::uint64_t hash = CacheFile::HASH_START;
  hash = HashString(hash, vertexSource);
  hash = HashString(hash, fragmentSource);
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) hash = HashString(hash, GlString(name));
  m_Key = hash;
}

bool ProgramBinaryCache::Available() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::filesystem::path ProgramBinaryCache::File() const {
  std::filesystem::path folder = CacheFile::Folder();
  if (folder.empty()) return {};
  // The name takes 8 + 16 + 4 characters and a terminating zero, 29 bytes of the 40.
  char name[40];
  std::snprintf(name, sizeof name, "program-%016llx.bin", static_cast<unsigned long long>(m_Key));
  return folder / name;
}

GLuint ProgramBinaryCache::Load() const {
  std::filesystem::path file = File();
  if (file.empty() || !Available()) return 0;
  std::optional<std::string> whole = ReadWholeFile(file);
  if (!whole || whole->size() < sizeof(Header)) return 0;
  Header header{};
  // Copied out rather than cast, as the string's bytes need not be aligned for a Header.
  std::memcpy(&header, whole->data(), sizeof header);
  const char* data = whole->data() + sizeof header;
  // Exactly the header and its binary: a file cut short or with anything after it is damaged.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != m_Key || header.length == 0 ||
      header.length > kLargest || whole->size() - sizeof header != header.length ||
      CacheFile::Hash(CacheFile::HASH_START, data, header.length) != header.checksum)
    return 0;
  GLuint program = glCreateProgram();
  glProgramBinary(program, header.format, data, GLsizei(header.length));
  GLint ok = 0;
  // A binary the driver refuses leaves the link status false.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void ProgramBinaryCache::Save(GLuint program) const {
  std::filesystem::path file = File();
  if (file.empty() || !Available()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || std::uint64_t(length) > kLargest) return;
  std::vector<char> data(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, data.data());
  if (written <= 0) return;
  // Length and checksum must cover just the bytes written, since Load rejects any other size.
  data.resize(std::size_t(written));
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = m_Key;
  header.format = format;
  header.length = data.size();
  header.checksum = CacheFile::Hash(CacheFile::HASH_START, data.data(), data.size());
  std::string out(reinterpret_cast<const char*>(&header), sizeof header);
  out.append(data.data(), data.size());
  CacheFile::Write(file, out);
}

}  // namespace Ostrel::Framework

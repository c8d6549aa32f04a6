#include "platform/storage/WholeFile.h"

#include <fstream>

namespace Ostrel::Framework {

namespace {

template <class Bytes>
std::optional<Bytes> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(size), 0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
  // A file that grew while it was read is read again by whoever needs its new end; what is returned
  // is whole up to the size it had.
  return bytes;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  return Read<std::string>(file);
}

std::optional<std::vector<unsigned char>> ReadWholeFileBytes(const std::filesystem::path& file) {
  return Read<std::vector<unsigned char>>(file);
}

}  // namespace Ostrel::Framework

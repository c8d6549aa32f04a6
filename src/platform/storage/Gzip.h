#pragma once
// Gzip streams (RFC 1952). The one place that knows the compression library, so a build without it
// swaps this file alone.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel::Framework {

class GzipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Gzip {
 public:
  // One gzip member, deflate at the default level, no name and no time stamp.
  static std::string Compress(std::string_view bytes);
  // Far above anything the game stores, so a small stream that would inflate to gigabytes is
  // refused instead of read whole.
  static constexpr std::size_t MAX_DECOMPRESSED = 16 * 1024 * 1024;

  // Every member of the stream, concatenated (as gzip itself reads them). A bad header, a damaged
  // payload (checked by the stream's CRC and length), a truncated stream, bytes after the last
  // member or more than maxSize bytes once inflated throw GzipError.
  static std::string Decompress(std::string_view bytes, std::size_t maxSize = MAX_DECOMPRESSED);
};

}  // namespace Ostrel::Framework

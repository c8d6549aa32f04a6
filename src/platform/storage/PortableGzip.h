#pragma once
// Gzip streams without the compression library: stb's deflate (stb_image_write) and inflate
// (stb_image), with the gzip header, trailer and CRC-32 written and checked here. The browser
// build's Gzip uses it; its streams and the library's read each other (tests check both ways).
// Same contract as Gzip: Compress writes one member (no name, no time stamp), Decompress reads
// every member and throws GzipError on any damage or past maxSize bytes once inflated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/Gzip.h"

namespace Ostrel::Framework {

class PortableGzip {
 public:
  static std::string Compress(std::string_view bytes);
  static std::string Decompress(std::string_view bytes, std::size_t maxSize = Gzip::MAX_DECOMPRESSED);
  // The CRC-32 of gzip and PNG (reflected, polynomial 0xEDB88320).
  static std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
};

}  // namespace Ostrel::Framework

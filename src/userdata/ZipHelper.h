#pragma once
// The text form of a stored module: UTF-16LE without byte-order mark, then gzip, then standard
// Base64 with padding. Decompress reverses the three steps and throws the decoder's error
// (Base64Error, GzipError, Utf16Error) on malformed input.

#include <string>
#include <string_view>

namespace Ostrel::Framework {

class ZipHelper {
 public:
  static std::string Compress(std::string_view s);
  static std::string Decompress(std::string_view s);
};

}  // namespace Ostrel::Framework

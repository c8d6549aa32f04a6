#pragma once
// UTF-16 little-endian text, as bytes, without a byte-order mark.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel::Framework {

class Utf16Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Utf16 {
 public:
  // UTF-8 text to UTF-16LE bytes. Characters outside the basic multilingual plane become surrogate
  // pairs; a malformed UTF-8 sequence becomes U+FFFD, as the platform encoders do.
  static std::string EncodeLE(std::string_view utf8);
  // UTF-16LE bytes to UTF-8 text. An unpaired surrogate becomes U+FFFD; an odd number of bytes is
  // not UTF-16 text and throws Utf16Error.
  static std::string DecodeLE(std::string_view bytes);
};

}  // namespace Ostrel::Framework

#pragma once
// Standard Base64 (RFC 4648, section 4): the "+/" alphabet, "=" padding, no line breaks.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel::Framework {

class Base64Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: a length that is not a multiple of four, a character outside the alphabet, or padding
  // anywhere but the end throws Base64Error.
  static std::string Decode(std::string_view text);
};

}  // namespace Ostrel::Framework
